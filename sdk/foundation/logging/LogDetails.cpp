#include "sdk/foundation/logging/LogDetails.h"

#include "platform/system/LocalTime.h"

namespace quorvo {
namespace {

/// Lines come in bursts, so each thread keeps the text of the second that it formatted last.
std::string_view secondText(std::time_t second) {
  thread_local constinit struct {
    std::time_t second = 0;
    std::size_t size = 0;
    char text[32] = {};
  } last;
  if (last.size == 0 || last.second != second) {
    std::tm time = platform::localTime(second);
    last.second = second;
    last.size = std::strftime(last.text, sizeof last.text, "%d-%m-%Y %H:%M:%S", &time);
  }
  return {last.text, last.size};
}

void appendDate(std::string& line, Date date) {
  using namespace std::chrono;
  // A double holds .12 as .11999…, which must not be truncated to .11.
  auto exact = round<microseconds>(date.time_since_epoch());
  auto second = floor<seconds>(exact);
  int hundredths = static_cast<int>((exact - second) / 10ms);
  const char fraction[] = {'.', static_cast<char>('0' + hundredths / 10),
                           static_cast<char>('0' + hundredths % 10), ']', ' '};
  line.push_back('[');
  line.append(secondText(second.count())).append(fraction, sizeof fraction);
}

std::string_view shownText(bool isShown, const std::string* text) {
  return isShown && text ? std::string_view(*text) : "";
}

}  // namespace

std::string LogDetails::Formatter::format(const LogDetails& details) const {
  std::string_view category = shownText(options_.showLogCategory, details.userInfo.category());
  std::string_view subcategory = shownText(options_.showLogSubcategory, details.userInfo.subcategory());

  constexpr std::size_t roomForSegments = 48;
  std::string line;
  line.reserve(roomForSegments + category.size() + subcategory.size() + details.message.size());

  if (options_.showDate) appendDate(line, details.date);
  if (options_.showLevel) line.append("[").append(description(details.level)).append("] ");
  if (!category.empty() || !subcategory.empty()) {
    std::string_view joint = category.empty() || subcategory.empty() ? "" : ".";
    line.append("[").append(category).append(joint).append(subcategory).append("] ");
  }
  line.append("> ").append(details.message);
  return line;
}

}  // namespace quorvo
