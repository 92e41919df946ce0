#include "ai/model/responses/events/ImageEvents.h"

namespace quorvo::QuorvoAIAPI::detail {

namespace {

template <class Event>
Event decodeImageEvent(const json::Decoder& in) {
  using EventType = Event::EventType;
  if (in.decode<EventType>("type") == EventType::completed) return Event::Completed::decode(in);
  return Event::PartialImage::decode(in);
}

}  // namespace

template <class Type, class Quality, class Size>
auto ImageEventFamily<Type, Quality, Size>::PartialImage::decode(const json::Decoder& in) -> PartialImage {
  PartialImage event;
  readFields(in, event,
             {
                 decodeOnly<&PartialImage::base64JSON>("b64_json"),
                 decodeOnly<&PartialImage::background>("background"),
                 decodeOnly<&PartialImage::createdAt>("created_at"),
                 decodeOnly<&PartialImage::outputFormat>("output_format"),
                 decodeOnly<&PartialImage::partialImageIndex>("partial_image_index"),
                 decodeOnly<&PartialImage::quality>("quality"),
                 decodeOnly<&PartialImage::size>("size"),
                 decodeOnly<&PartialImage::type>("type"),
             });
  return event;
}

template <class Type, class Quality, class Size>
auto ImageEventFamily<Type, Quality, Size>::Completed::decode(const json::Decoder& in) -> Completed {
  Completed event;
  readFields(in, event,
             {
                 decodeOnly<&Completed::base64JSON>("b64_json"),
                 decodeOnly<&Completed::background>("background"),
                 decodeOnly<&Completed::createdAt>("created_at"),
                 decodeOnly<&Completed::outputFormat>("output_format"),
                 decodeOnly<&Completed::quality>("quality"),
                 decodeOnly<&Completed::size>("size"),
                 decodeOnly<&Completed::type>("type"),
                 decodeOnly<&Completed::usage>("usage"),
             });
  return event;
}

template struct ImageEventFamily<ImageGenerationEventType, Images::Generation::Quality,
                                 Images::Generation::Size>;
template struct ImageEventFamily<ImageEditEventType, Images::Edit::Quality, Images::Edit::Size>;

StreamingEventType ImageGenerationEvent::type() const {
  return EventType(is<Completed>() ? EventType::completed : EventType::partialImage);
}

ImageGenerationEvent ImageGenerationEvent::decode(const json::Decoder& in) {
  return decodeImageEvent<ImageGenerationEvent>(in);
}

ImageEditEvent ImageEditEvent::decode(const json::Decoder& in) {
  return decodeImageEvent<ImageEditEvent>(in);
}

}  // namespace quorvo::QuorvoAIAPI::detail
