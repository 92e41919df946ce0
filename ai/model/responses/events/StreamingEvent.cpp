#include "ai/model/responses/events/StreamingEvent.h"

#include "platform/base/Overloaded.h"

namespace quorvo::QuorvoAIAPI {

StreamingEvent::EventType StreamingEvent::Response::type() const {
  return visit([](const StreamingEventProtocol auto& event) { return event.type(); });
}

StreamingEvent::Response StreamingEvent::Response::decode(const json::Decoder& in) {
  switch (in.decode<EventType>("type")) {
    case EventType::outputText: return OutputText::decode(in);
    case EventType::responseLifecycle: return ResponseLifecycle::decode(in);
    case EventType::error: break;
  }
  return Error::decode(in);
}

StreamingEvent::EventType StreamingEvent::type() const {
  return visit(platform::Overloaded{
      [](const Unsupported& event) { return event.type; },
      [](const StreamingEventProtocol auto& event) { return event.type(); },
  });
}

StreamingEvent StreamingEvent::decode(const json::Decoder& in) {
  // Nearly every event is a text delta, so that one skips the unions in between.
  using Delta = Response::OutputText::Delta;
  const std::string_view type = in.at("type").string();
  if (type == Delta::type.rawValue()) return in.as<Delta>();

  switch (EventType(type)) {
    case EventType::response: return Response::decode(in);
    case EventType::imageGeneration: return ImageGeneration::decode(in);
    case EventType::unsupported: break;
  }
  return Unsupported::decode(in);
}

}  // namespace quorvo::QuorvoAIAPI
