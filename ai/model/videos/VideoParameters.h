#pragma once

#include "ai/model/images/InputImage.h"
#include "ai/model/models/Model.h"

namespace quorvo::QuorvoAIAPI::Videos::Generation {

struct SecondsCases {
  enum Case { four, eight, twelve };
  static constexpr Spelling<Case> spellings[] = {
      {four, "4"},
      {eight, "8"},
      {twelve, "12"},
  };
};
/// The length of a clip.
using Seconds = OpenEnum<SecondsCases>;

struct SizeCases {
  enum Case {
    portrait720x1280,
    landscape1280x720,
    portrait1024x1792,
    landscape1792x1024,
    portrait1080x1920,
    landscape1920x1080
  };
  static constexpr Spelling<Case> spellings[] = {
      {portrait720x1280, "720x1280"},    {landscape1280x720, "1280x720"},  {portrait1024x1792, "1024x1792"},
      {landscape1792x1024, "1792x1024"}, {portrait1080x1920, "1080x1920"}, {landscape1920x1080, "1920x1080"},
  };
};
using Size = OpenEnum<SizeCases>;

/// The image that a video starts from. It cannot be encoded with neither field.
struct InputReference {
  std::optional<std::string> fileID;
  std::optional<std::string> imageURL;

  static InputReference fromImageURL(const URL& imageURL);
  /// Carries the bytes in a data URL.
  static InputReference fromImage(const Data& image, const Images::Edit::InputImage::ImageType& imageType);

  void encode(json::Encoder& out) const;
  static const json::Fields<InputReference> codingKeys;
};

struct Parameters {
  Model model;
  std::string prompt;
  std::optional<InputReference> inputReference;
  std::optional<Seconds> seconds;
  std::optional<Size> size;

  static const json::Fields<Parameters> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Videos::Generation

namespace quorvo::QuorvoAIAPI::Videos::Content {

struct VariantCases {
  enum Case { video, thumbnail, spritesheet, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {video, "video"},
      {thumbnail, "thumbnail"},
      {spritesheet, "spritesheet"},
  };
};
/// Which output of a job to download.
using Variant = ClosedEnum<VariantCases>;

}  // namespace quorvo::QuorvoAIAPI::Videos::Content
