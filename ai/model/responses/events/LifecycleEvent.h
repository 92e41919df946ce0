#pragma once

#include "ai/model/responses/Response.h"
#include "ai/model/responses/events/EventTypes.h"

namespace quorvo::QuorvoAIAPI::detail {

/// A change of a response's state: `switch (lifecycle.state())`.
class LifecycleEvent {
 public:
  struct Event {
    using EventType = LifecycleEventType;

    Responses::Response response;  ///< As it was at that moment.
    std::optional<std::int64_t> sequenceNumber;
    EventType type;

    static const json::Fields<Event> codingKeys;
  };

  LifecycleEvent() : LifecycleEvent({}, {}) {}
  LifecycleEvent(Event::EventType state, Event event);

  const Event::EventType& state() const { return state_; }
  const Event& event() const { return *event_; }
  /// By the event's own `type`.
  StreamingEventType type() const { return ResponseEventType(event_->type); }

  static LifecycleEvent decode(const json::Decoder& in);

 private:
  Event::EventType state_;
  /// Shared, so that the many small events of a stream are not as large as a response.
  std::shared_ptr<const Event> event_;
};

}  // namespace quorvo::QuorvoAIAPI::detail
