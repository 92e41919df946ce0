#pragma once

#include "ai/model/responses/events/EventTypes.h"
#include "platform/base/Error.h"

namespace quorvo::QuorvoAIAPI::detail {

/// The event with which the service reports that a streamed response failed. It can be thrown as it is.
/// Its error code is `code` read as a number, or -1.
class ErrorEvent : public platform::TypedError<ErrorEvent> {
 public:
  using Text = std::optional<std::string>;

  static constexpr char domain[] = "com.dunmir.quorvo.ai.SSE.error";

  ErrorEvent() : ErrorEvent({}, {}, {}, {}) {}
  ErrorEvent(Text code, Text message, Text param, std::optional<std::int64_t> sequenceNumber);

  const Text& code() const { return code_; }
  const Text& message() const { return message_; }
  const Text& param() const { return param_; }
  std::optional<std::int64_t> sequenceNumber() const { return sequenceNumber_; }

  void setCode(Text code) { *this = {std::move(code), message_, param_, sequenceNumber_}; }
  void setMessage(Text message) { *this = {code_, std::move(message), param_, sequenceNumber_}; }
  void setParam(Text param) { param_ = std::move(param); }
  void setSequenceNumber(std::optional<std::int64_t> sequenceNumber) { sequenceNumber_ = sequenceNumber; }

  const std::string& errorDescription() const { return localizedDescription(); }
  static StreamingEventType type() { return ResponseEventType(ResponseEventType::error); }

  /// Fails for an event of another kind.
  static ErrorEvent decode(const json::Decoder& in);

 private:
  Text code_;
  Text message_;
  Text param_;
  std::optional<std::int64_t> sequenceNumber_;
};

}  // namespace quorvo::QuorvoAIAPI::detail
