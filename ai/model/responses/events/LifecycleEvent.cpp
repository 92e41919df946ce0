#include "ai/model/responses/events/LifecycleEvent.h"

namespace quorvo::QuorvoAIAPI::detail {

constinit const json::Fields<LifecycleEvent::Event> LifecycleEvent::Event::codingKeys = {
    decodeOnly<&Event::response>("response"),
    decodeOnly<&Event::sequenceNumber>("sequence_number"),
    decodeOnly<&Event::type>("type"),
};

LifecycleEvent::LifecycleEvent(Event::EventType state, Event event)
    : state_(std::move(state)), event_(std::make_shared<const Event>(std::move(event))) {}

LifecycleEvent LifecycleEvent::decode(const json::Decoder& in) {
  return {in.decode<Event::EventType>("type"), in.as<Event>()};
}

}  // namespace quorvo::QuorvoAIAPI::detail
