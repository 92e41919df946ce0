#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/images/ImageResponse.h"
#include "ai/model/responses/events/EventTypes.h"

namespace quorvo::QuorvoAIAPI::detail {

/// The events of a streamed image, for one family of type texts, qualities and sizes.
template <class Type, class Quality, class Size>
struct ImageEventFamily {
  using EventType = Type;

  /// An intermediate rendition.
  struct PartialImage {
    std::string base64JSON;  ///< Base64 text, as received.
    Images::Background background;
    Date createdAt;
    Images::OutputFormat outputFormat;
    std::int64_t partialImageIndex{};
    Quality quality;
    Size size;
    EventType type;

    static PartialImage decode(const json::Decoder& in);
  };

  struct Completed {
    std::string base64JSON;  ///< Base64 text, as received.
    Images::Background background;
    Date createdAt;
    Images::OutputFormat outputFormat;
    Quality quality;
    Size size;
    EventType type;
    std::optional<Images::ImageResponse::Usage> usage;

    static Completed decode(const json::Decoder& in);
  };
};

using ImageGenerationFamily =
    ImageEventFamily<ImageGenerationEventType, Images::Generation::Quality, Images::Generation::Size>;
using ImageEditFamily = ImageEventFamily<ImageEditEventType, Images::Edit::Quality, Images::Edit::Size>;

/// A `PartialImage` or the `Completed` one.
struct ImageGenerationEvent : ImageGenerationFamily,
                              Choice<ImageGenerationFamily::PartialImage, ImageGenerationFamily::Completed> {
  using Choice::Choice;

  /// By the payload that it holds, whatever that one's `type` says.
  StreamingEventType type() const;

  static ImageGenerationEvent decode(const json::Decoder& in);
};

/// A `PartialImage` or the `Completed` one. For callers who decode an edit's stream themselves.
struct ImageEditEvent : ImageEditFamily, Choice<ImageEditFamily::PartialImage, ImageEditFamily::Completed> {
  using Choice::Choice;

  static ImageEditEvent decode(const json::Decoder& in);
};

}  // namespace quorvo::QuorvoAIAPI::detail
