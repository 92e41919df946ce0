/*
 * Models a skill as a union told apart by its type text. `Reference` only names a skill, while
 * `Inline` carries the archive in a `Source`, which also states how the archive is packed and
 * encoded. The `type` of both is a constant of the struct and takes no room in an object, and
 * `codingKeys` gives the JSON form.
 */
#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses::detail {

struct SkillTypeCases {
  // `inline` is a reserved word in C++, hence the underscore; the JSON text has none.
  enum Case { skillReference, inline_, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {skillReference, "skill_reference"},
      {inline_, "inline"},
  };
};
using SkillType = ClosedEnum<SkillTypeCases>;

/// A bundle of files for a container: `Reference`, `Inline` or `Unsupported`.
struct ContainerSkill : TaggedUnion<SkillType> {
  using SkillType = detail::SkillType;
  struct Reference;
  struct Inline;

  using TaggedUnion::TaggedUnion;

  static ContainerSkill decode(const json::Decoder& in);
};

/// A skill that the service stores.
struct ContainerSkill::Reference {
  static constexpr SkillType type = SkillType::skillReference;
  std::string skillID;
  // A text and not a number; unset means that no version was named.
  std::optional<std::string> version;

  static Reference decode(const json::Decoder& in);
  static const json::Fields<Reference> codingKeys;
};

/// A skill whose files travel in the request.
struct ContainerSkill::Inline {
  struct Source {
    struct MediaTypeCases {
      enum Case { applicationZip, unsupported };
      static constexpr Spelling<Case> spellings[] = {
          {applicationZip, "application/zip"},
      };
    };
    using MediaType = ClosedEnum<MediaTypeCases>;

    struct SourceTypeCases {
      enum Case { base64, unsupported };
      static constexpr Spelling<Case> spellings[] = {
          {base64, "base64"},
      };
    };
    using SourceType = ClosedEnum<SourceTypeCases>;

    std::string data;  ///< The archive, as Base64 text.
    MediaType mediaType;
    // Says how `data` is encoded, so the two must agree; `fromData` sets them together.
    SourceType type;

    // Does the Base64 encoding itself. Whoever fills `data` by hand must encode first.
    static Source fromData(const Data& archive, MediaType mediaType);

    static const json::Fields<Source> codingKeys;
  };

  static constexpr SkillType type = SkillType::inline_;
  std::string name;
  Source source;
  std::string description;

  static Inline decode(const json::Decoder& in);
  static const json::Fields<Inline> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses::detail

namespace quorvo {

// Met by the types that `Item` accepts with `SkillType` as the type enum.
template <class T>
concept QuorvoAIResponsesFunctionShellSkillProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::SkillType>;

}  // namespace quorvo
