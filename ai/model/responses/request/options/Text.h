/*
 * Describes the answer that a request asks for: a format and a verbosity, both optional. The
 * format is a tagged union over three structs, each of which carries its TextType as a static
 * constant. Callers normally start from a factory, which puts the right struct into the union,
 * while decoding goes through Format::decode.
 */
#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct TextTypeCases {
  // unsupported has no row in the table below, so no JSON string is listed for it.
  enum Case { text, jsonObject, jsonSchema, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {text, "text"},
      {jsonObject, "json_object"},
      {jsonSchema, "json_schema"},
  };
};

}  // namespace detail

/// The form in which the model answers, and at what length.
struct Text {
  using TextType = ClosedEnum<detail::TextTypeCases>;

  // Kept apart from the format, so that each of the three formats can be combined with each
  // verbosity or with none.
  struct VerbosityCases {
    enum Case { low, medium, high, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {low, "low"},
        {medium, "medium"},
        {high, "high"},
    };
  };
  using Verbosity = ClosedEnum<VerbosityCases>;

  struct TextFormat {
    // The tag belongs to the type and not to the object, so a TextFormat cannot carry a wrong one.
    static constexpr TextType type = TextType::text;

    bool operator==(const TextFormat&) const = default;
    static const json::Fields<TextFormat> codingKeys;
  };

  struct JSONObjectFormat {
    static constexpr TextType type = TextType::jsonObject;

    bool operator==(const JSONObjectFormat&) const = default;
    static const json::Fields<JSONObjectFormat> codingKeys;
  };

  // The only format with data of its own. It declares no equality, unlike the two empty formats.
  struct JSONSchemaFormat {
    static constexpr TextType type = TextType::jsonSchema;
    std::string name;
    Sendable::Dictionary schema;
    std::optional<std::string> description;
    bool strict{};

    static const json::Fields<JSONSchemaFormat> codingKeys;
  };

  /// `TextFormat`, `JSONObjectFormat`, `JSONSchemaFormat` or `Unsupported`.
  struct Format : TaggedUnion<TextType> {
    using TaggedUnion::TaggedUnion;
    static Format decode(const json::Decoder& in);
  };

  // An empty format differs from one that holds TextFormat: the first names no format, the second
  // names "text".
  std::optional<Format> format;
  std::optional<Verbosity> verbosity;

  static Text text(std::optional<Verbosity> verbosity = {});
  static Text jsonObject(std::optional<Verbosity> verbosity = {});
  // description and strict have no default arguments, so the caller must decide both; only
  // verbosity can be left out.
  static Text jsonSchema(std::string name, Sendable::Dictionary schema,
                         std::optional<std::string> description, bool strict,
                         std::optional<Verbosity> verbosity = {});

  static const json::Fields<Text> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

// Accepts a type that meets Item with TextType as its tag type, so generic code can take one of
// the format structs.
template <class T>
concept TextFormatProtocol = QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Text::TextType>;

}  // namespace quorvo
