#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Images::Edit {

/// An uploaded image, or one behind a URL or a data URL. It cannot be encoded with neither.
struct InputImage {
  struct ImageTypeCases {
    enum Case { jpeg, png, webp, gif, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {jpeg, "jpeg"},
        {png, "png"},
        {webp, "webp"},
        {gif, "gif"},
    };
  };
  using ImageType = ClosedEnum<ImageTypeCases>;

  static constexpr char missingSourceDescription[] = "InputImage must contain either fileID or imageURL.";

  std::optional<std::string> fileID;
  std::optional<std::string> imageURL;

  /// Carries the bytes in a data URL.
  static InputImage fromImage(const Data& image, const ImageType& imageType);

  /// Also from a bare string: a data URL, or else a file identifier.
  static InputImage decode(const json::Decoder& in);
  void encode(json::Encoder& out) const;
  static const json::Fields<InputImage> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Images::Edit
