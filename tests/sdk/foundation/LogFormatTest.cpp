/*
 * Checks the text that the log formatter puts before a message: level, category and subcategory in
 * brackets, and the local time. Both tests run a table of inputs through format and compare whole
 * lines.
 */
#include <gtest/gtest.h>

#include "sdk/foundation/logging/LogDetails.h"
#include "tests/support/common/ScopedVariable.h"

namespace quorvo {
namespace {

using enum UserInfoKeys;
using Options = LogDetails::Formatter::Options;

TEST(LogFormatter, ShowsTheSegmentsThatItHasAndIsAskedFor) {
  constexpr Options stored{.showLevel = true, .showLogSubcategory = true};
  constexpr Options handed{.showLogCategory = true, .showLogSubcategory = true};
  const LogUserInfo both{{category, "Quorvo.Example"}, {subcategory, "Part"}};
  // Category and subcategory share one bracket, joined by a dot only when both have text. A value
  // that is not text, like 7, is left out, and the plain key "category" is not the library's own
  // key.
  const std::tuple<Options, LogUserInfo, std::string> rows[] = {
      {stored, both, "[Warning] [Part] > text"},
      {stored, {}, "[Warning] > text"},
      {handed, both, "[Quorvo.Example.Part] > text"},
      {{.showLogCategory = true}, both, "[Quorvo.Example] > text"},
      {handed, {{category, "Quorvo.Example"}, {subcategory, ""}}, "[Quorvo.Example] > text"},
      {handed, {{category, 7}, {subcategory, "Part"}}, "[Part] > text"},
      {handed, {{"category", "a caller's own"}}, "> text"},
  };
  for (const auto& [options, userInfo, line] : rows) {
    LogDetails details{.level = QuorvoLogLevel::warning, .message = "text", .userInfo = userInfo};
    EXPECT_EQ(LogDetails::Formatter(options).format(details), line);
    // Equality ignores the user info, so details with and without it compare equal.
    EXPECT_EQ(details, (LogDetails{.level = QuorvoLogLevel::warning, .message = "text"}));
  }
}

TEST(LogFormatter, ShowsLocalTimeWithTruncatedHundredths) {
  // In this notation the sign is reversed: EAST-2 lies two hours ahead of UTC. The C library picks
  // up the change with tzset.
  test::ScopedVariable zone("TZ", "EAST-2");
  tzset();
  LogDetails::Formatter formatter({.showDate = true});
  // 0.999 must show as .99 and not round up into the next second. Before 1970 the fraction still
  // counts forward: -0.25 is 23:59:59.75 UTC, shown as 01:59:59.75.
  for (auto [seconds, line] : {std::pair{1797549998.12, "[18-12-2026 01:26:38.12] > "},
                               {1797549998.999, "[18-12-2026 01:26:38.99] > "},
                               {1797549999.05, "[18-12-2026 01:26:39.05] > "},
                               {-0.25, "[01-01-1970 01:59:59.75] > "}})
    EXPECT_EQ(formatter.format({.date = platform::dateSince1970(seconds)}), line);
}

}  // namespace
}  // namespace quorvo
