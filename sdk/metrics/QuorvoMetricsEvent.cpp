#include "sdk/metrics/QuorvoMetricsEvent.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/base/Date.h"
#include "platform/base/Overloaded.h"
#include "platform/base/Text.h"

namespace quorvo {
namespace {

/// In UTC, as in "2027-01-15T08:00:00Z"; empty for a number that is no date.
std::string dateText(double secondsSince1970) {
  constexpr double year10000 = 253'402'300'800;
  bool isDate = secondsSince1970 >= 0 && secondsSince1970 < year10000;
  return isDate ? fmt::format("{:%FT%TZ}", fmt::gmtime(static_cast<std::time_t>(secondsSince1970))) : "";
}

std::string summary(const AnyError& error) {
  std::string text = fmt::format("Error Domain={} Code={}", error->errorDomain(), error->errorCode());
  auto cause = error->userInfoValue<AnyError>(platform::NSUnderlyingErrorKey);
  return cause ? fmt::format("{} ({})", text, summary(*cause)) : text;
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

std::size_t textBytes(const std::string& text) { return sizeof text + text.capacity(); }

std::size_t bytesOf(const platform::UserInfoValue& value) {
  return std::visit(platform::Overloaded{
                        [](const std::string& text) { return text.capacity(); },
                        [](const std::vector<std::string>& texts) {
                          std::size_t bytes = 0;
                          for (const std::string& text : texts) bytes += textBytes(text);
                          return bytes;
                        },
                        [](const URL& url) { return url.absoluteString().capacity(); },
                        [](const auto&) { return 0UZ; },
                    },
                    value);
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
