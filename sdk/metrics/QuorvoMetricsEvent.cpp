#include "sdk/metrics/QuorvoMetricsEvent.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/base/Date.h"
#include "platform/base/Text.h"

namespace quorvo {
namespace {

/// In UTC, as in "2027-01-15T08:00:00Z"; empty for a number that is no date.
std::string dateText(double secondsSince1970) {
  constexpr double year10000 = 253'402'300'800;
  bool isDate = secondsSince1970 >= 0 && secondsSince1970 < year10000;
  return isDate ? fmt::format("{:%FT%TZ}", fmt::gmtime(static_cast<std::time_t>(secondsSince1970))) : "";
}

/// As in "Error Domain=Web Code=2 (Error Domain=Server Code=400)". Every failed call makes one, so it is
/// written without a format.
void appendSummary(std::string& text, const AnyError& error) {
  text.append("Error Domain=").append(error->errorDomain()).append(" Code=");
  text.append(std::to_string(error->errorCode()));
  if (auto cause = error->userInfoValue<AnyError>(platform::NSUnderlyingErrorKey)) {
    text.append(" (");
    appendSummary(text, *cause);
    text.push_back(')');
  }
}

std::string summary(const AnyError& error) {
  std::string text;
  text.reserve(64);
  appendSummary(text, error);
  return text;
}

std::string summaries(const std::vector<AnyError>& errors) {
  std::vector<std::string> texts;
  for (const AnyError& error : errors) texts.push_back(summary(error));
  return platform::describe(texts);
}

std::string textOf(const platform::UserInfoValue& value) {
  if (const auto* error = std::get_if<AnyError>(&value)) return summary(*error);
  if (const auto* errors = std::get_if<std::vector<AnyError>>(&value)) return summaries(*errors);
  return platform::describe(value);
}

bool isError(const platform::UserInfoValue& value) {
  return std::holds_alternative<AnyError>(value) || std::holds_alternative<std::vector<AnyError>>(value);
}

/// An error counts for nothing: it waits only once it has become its text.
std::size_t bytesOf(const platform::UserInfoValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->capacity();
  if (const auto* url = std::get_if<URL>(&value)) return url->absoluteString().capacity();
  std::size_t bytes = 0;
  if (const auto* texts = std::get_if<std::vector<std::string>>(&value))
    for (const std::string& text : *texts) bytes += sizeof text + text.capacity();
  return bytes;
}

}  // namespace

QuorvoMetricsEvent QuorvoMetricsEvent::aiError(std::string errorCode, platform::UserInfo attributes) {
  attributes.insert_or_assign("errorCode", std::move(errorCode));
  return {"quorvoAIError", platform::secondsSince1970(platform::currentDate()), std::move(attributes)};
}

TextMap QuorvoMetricsEvent::flatAttributes() const {
  using platform::repairedUTF8;
  TextMap flat{{"eventType", repairedUTF8(eventType)}, {"timestamp", dateText(timestamp)}};
  for (const auto& [key, value] : attributes) flat[repairedUTF8(key)] = repairedUTF8(textOf(value));
  return flat;
}

void QuorvoMetricsEvent::keepOnlyWhatIsSent() {
  for (auto& [key, value] : attributes)
    if (isError(value)) value = textOf(value);
}

std::size_t QuorvoMetricsEvent::weight() const {
  // A map's node holds its entry and three links and a colour.
  constexpr std::size_t entryBytes = sizeof(platform::UserInfo::value_type) + 4 * sizeof(void*);
  std::size_t bytes = sizeof *this + eventType.capacity();
  for (const auto& [key, value] : attributes) bytes += entryBytes + key.capacity() + bytesOf(value);
  return bytes;
}

}  // namespace quorvo
