#pragma once

#include "ai/model/core/TaggedUnion.h"
#include "ai/model/responses/events/ErrorEvent.h"
#include "ai/model/responses/events/ImageEvents.h"
#include "ai/model/responses/events/LifecycleEvent.h"
#include "ai/model/responses/events/OutputTextEvent.h"

namespace quorvo::QuorvoAIAPI {

namespace detail {

/// An event of a streamed response: `OutputText`, `ResponseLifecycle` or `Error`.
struct ResponseEvent : Choice<OutputTextEvent, LifecycleEvent, ErrorEvent> {
  using EventType = ResponseEventType;
  using OutputText = OutputTextEvent;
  using ResponseLifecycle = LifecycleEvent;
  using Error = ErrorEvent;
  using Choice::Choice;

  StreamingEventType type() const;

  static ResponseEvent decode(const json::Decoder& in);
};

}  // namespace detail

/// The element of every event stream: a `Response` event, an `ImageGeneration` event, or `Unsupported`.
///
///     if (const auto* text = event.as<StreamingEvent::Response::OutputText::Delta>()) show(text->delta);
struct StreamingEvent : Choice<detail::ResponseEvent, detail::ImageGenerationEvent,
                               UnsupportedObject<detail::StreamingEventType>> {
  using EventType = detail::StreamingEventType;
  using Response = detail::ResponseEvent;
  using ImageGeneration = detail::ImageGenerationEvent;
  using ImageEdit = detail::ImageEditEvent;  ///< No alternative: here such an event is `Unsupported`.
  using Unsupported = UnsupportedObject<EventType>;
  using Choice::Choice;

  EventType type() const;

  static StreamingEvent decode(const json::Decoder& in);
};

template <class T>
concept StreamingEventProtocol = Item<T, StreamingEvent::EventType>;

}  // namespace quorvo::QuorvoAIAPI
