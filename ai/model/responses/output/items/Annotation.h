/*
 * Models the links from output text to its sources as a union of four structs, told apart by
 * `type`. `Annotation::decode` turns JSON into one of them, and each struct's own key table maps
 * its members.
 */
#pragma once

#include "ai/model/core/TaggedUnion.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

// Kept outside `Annotation` because the base clause needs it before the body begins. A new kind
// needs a case and a spelling here, a struct with a matching `type`, and a place in the list that
// `Annotation::decode` passes to `oneOf`.
struct AnnotationTypeCases {
  enum Case { fileCitation, urlCitation, containerFileCitation, filePath, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {fileCitation, "file_citation"},
      {urlCitation, "url_citation"},
      {containerFileCitation, "container_file_citation"},
      {filePath, "file_path"},
  };
};

/// Ties output text to a source: `FileCitation`, `URLCitation`, `ContainerFileCitation`, `FilePath` or
/// `Unsupported`. Its public name is `Output::Message::Content::Text::Annotation`.
struct Annotation : TaggedUnion<ClosedEnum<AnnotationTypeCases>> {
  using AnnotationType = Kind;

  struct FileCitation {
    static constexpr AnnotationType type = AnnotationType::fileCitation;
    std::string fileID;
    std::string filename;
    // The braces start the number at zero; without them a default-made citation would hold an
    // indeterminate value.
    std::int64_t index{};

    static const json::Fields<FileCitation> codingKeys;
  };

  struct URLCitation {
    static constexpr AnnotationType type = AnnotationType::urlCitation;
    // A parsed `URL`, not text, so decoding has to produce a valid address before a citation can
    // hold it.
    URL url;
    std::string title;
    std::int64_t startIndex{};
    std::int64_t endIndex{};

    static const json::Fields<URLCitation> codingKeys;
  };

  struct ContainerFileCitation {
    static constexpr AnnotationType type = AnnotationType::containerFileCitation;
    std::string containerID;
    std::string fileID;
    std::string filename;
    std::int64_t startIndex{};
    std::int64_t endIndex{};

    static const json::Fields<ContainerFileCitation> codingKeys;
  };

  // Carries no file name, unlike the two file citations, so callers have only `fileID` to go by.
  struct FilePath {
    static constexpr AnnotationType type = AnnotationType::filePath;
    std::string fileID;
    std::int64_t index{};

    static const json::Fields<FilePath> codingKeys;
  };

  using TaggedUnion::TaggedUnion;
  static Annotation decode(const json::Decoder& in);
};

}  // namespace detail

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

// Accepts types that satisfy `Item` with this union's kind, and lets callers outside `detail`
// constrain on it without naming `detail::Annotation`.
template <class T>
concept ModelOutputMessageAnnotationProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::detail::Annotation::AnnotationType>;

}  // namespace quorvo
