#include "ai/model/responses/events/ErrorEvent.h"

#include <fmt/core.h>

#include <charconv>

namespace quorvo::QuorvoAIAPI::detail {

namespace {

std::int64_t numberIn(const ErrorEvent::Text& code) {
  if (!code) return -1;
  std::string_view text = *code;
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  return error == std::errc() && end == text.end() ? number : -1;
}

std::string descriptionOf(const ErrorEvent::Text& code, const ErrorEvent::Text& message) {
  std::string text = message.value_or("Unknown error");
  return code ? fmt::format("{} (code: {})", text, *code) : text;
}

/// As in "responseLifecycle(inProgress)".
std::string caseNameOf(const ResponseEventType& type) {
  const std::string_view text = type.rawValue();
  return fmt::format("{}({})", type.carried<OutputTextType>() ? "outputText" : "responseLifecycle",
                     json::camelCased(text.substr(text.rfind('.') + 1)));
}

}  // namespace

ErrorEvent::ErrorEvent(Text code, Text message, Text param, std::optional<std::int64_t> sequenceNumber)
    : TypedError(domain, numberIn(code),
                 {{platform::NSLocalizedDescriptionKey, descriptionOf(code, message)}}),
      code_(std::move(code)),
      message_(std::move(message)),
      param_(std::move(param)),
      sequenceNumber_(sequenceNumber) {}

ErrorEvent ErrorEvent::decode(const json::Decoder& in) {
  if (const auto type = in.decode<ResponseEventType>("type"); type != ResponseEventType::error)
    in.at("type").failCorrupted(fmt::format(R"(Expected "error" event type, got "{}")", caseNameOf(type)));
  return {in.decodeIfPresent<std::string>("code"), in.decodeIfPresent<std::string>("message"),
          in.decodeIfPresent<std::string>("param"), in.decodeIfPresent<std::int64_t>("sequence_number")};
}

}  // namespace quorvo::QuorvoAIAPI::detail
