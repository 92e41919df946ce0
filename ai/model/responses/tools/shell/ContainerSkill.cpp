/*
 * Gives JSON form to the skills of a container, whether named by ID or sent along as an archive.
 * The union's `decode` offers the object to both types, and each type's own `decode` insists on
 * its own type text.
 */
#include "ai/model/responses/tools/shell/ContainerSkill.h"

#include "ai/model/core/CodingRules.h"
#include "platform/base/Base64.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

ContainerSkill ContainerSkill::decode(const json::Decoder& in) { return oneOf<Reference, Inline>(in); }

constinit const json::Fields<ContainerSkill::Reference> ContainerSkill::Reference::codingKeys = {
    typeTag<Reference>(),
    field<&Reference::skillID>("skill_id"),
    field<&Reference::version>("version"),
};

ContainerSkill::Reference ContainerSkill::Reference::decode(const json::Decoder& in) {
  return decodeOwnType<Reference>(in, "Expected skill_reference type, got ");
}

constinit const json::Fields<ContainerSkill::Inline::Source> ContainerSkill::Inline::Source::codingKeys = {
    field<&Source::data>("data"),
    field<&Source::mediaType>("media_type"),
    field<&Source::type>("type"),
};

ContainerSkill::Inline::Source ContainerSkill::Inline::Source::fromData(const Data& archive,
                                                                        MediaType mediaType) {
  // Takes the raw bytes; text that is Base64 already would be encoded twice. Every three bytes
  // become four characters, so 300 bytes give 400. The source type is set to match.
  return {platform::base64Encode(archive.view()), std::move(mediaType), SourceType::base64};
}

// `description` is listed once for each direction: it is written before `name` but read after
// `source`. A single `field` would change one of these orders, and both lines must keep the same
// key.
constinit const json::Fields<ContainerSkill::Inline> ContainerSkill::Inline::codingKeys = {
    typeTag<Inline>(),
    encodeOnly<&Inline::description>("description"),
    field<&Inline::name>("name"),
    field<&Inline::source>("source"),
    decodeOnly<&Inline::description>("description"),
};

ContainerSkill::Inline ContainerSkill::Inline::decode(const json::Decoder& in) {
  return decodeOwnType<Inline>(in, "Expected inline type, got ");
}

}  // namespace quorvo::QuorvoAIAPI::Responses::detail
