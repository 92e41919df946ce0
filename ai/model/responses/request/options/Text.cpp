/*
 * Builds the text options of a request and maps them to JSON. Each factory pairs one format with
 * an optional verbosity. On decoding, Format picks among the same three format types, and each
 * type has its own key table.
 */
#include "ai/model/responses/request/options/Text.h"

namespace quorvo::QuorvoAIAPI::Responses {

Text Text::text(std::optional<Verbosity> verbosity) { return {TextFormat(), std::move(verbosity)}; }

Text Text::jsonObject(std::optional<Verbosity> verbosity) {
  return {JSONObjectFormat(), std::move(verbosity)};
}

Text Text::jsonSchema(std::string name, Sendable::Dictionary schema, std::optional<std::string> description,
                      bool strict, std::optional<Verbosity> verbosity) {
  // Both brace lists fill members by position, so they must follow the declaration order: name,
  // schema, description, strict, and then format before verbosity. The constant type is static and
  // takes no place.
  return {JSONSchemaFormat{std::move(name), std::move(schema), std::move(description), strict},
          std::move(verbosity)};
}

constinit const json::Fields<Text> Text::codingKeys = {
    field<&Text::format>("format"),
    field<&Text::verbosity>("verbosity"),
};

Text::Format Text::Format::decode(const json::Decoder& in) {
  // A new format must be added to this list as well as to TextTypeCases, or decoding has no type
  // to build for it.
  return oneOf<TextFormat, JSONObjectFormat, JSONSchemaFormat>(in);
}

// Empty because the struct stores nothing: its type is a static constant.
constinit const json::Fields<Text::TextFormat> Text::TextFormat::codingKeys = {};

constinit const json::Fields<Text::JSONObjectFormat> Text::JSONObjectFormat::codingKeys = {};

// strict alone is bound with defaulted; its initializer in the struct is false.
constinit const json::Fields<Text::JSONSchemaFormat> Text::JSONSchemaFormat::codingKeys = {
    typeTag<JSONSchemaFormat>(),
    field<&JSONSchemaFormat::name>("name"),
    field<&JSONSchemaFormat::schema>("schema"),
    field<&JSONSchemaFormat::description>("description"),
    defaulted<&JSONSchemaFormat::strict>("strict"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
