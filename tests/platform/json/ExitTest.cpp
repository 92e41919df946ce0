#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/json/Coding.h"

namespace quorvo {
namespace {

bool recodes() { return json::decode<std::string>(json::encode(std::string("café"))) == "café"; }

// The handler is older than the first use of JSON, so it runs after the statics of that use are destroyed.
[[noreturn]] void recodeOnANewThreadAtExit() {
  std::atexit([] { std::thread([] { std::_Exit(recodes() ? 0 : 1); }).join(); });
  std::exit(recodes() ? 2 : 3);
}

TEST(JSONDeathTest, IsReadAndWrittenWhileTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(recodeOnANewThreadAtExit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvo
