#include <gtest/gtest.h>

#include "platform/application/Application.h"
#include "platform/desktop/Alert.h"
#include "tests/support/common/Memory.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/ScriptedProgram.h"

// An alert program that writes without end costs the host a few kilobytes, and is read all the while, so that
// it never waits on a full pipe. In a process of its own, so that its peak is its own.
namespace quorvo::platform {
namespace {

TEST(AlertOutput, CostsLittleWhenTheProgramWritesWithoutEnd) {
  // The first 256 MiB, and then a mark, come only as fast as the host reads them.
  test::ScriptedProgram zenity("zenity",
                               R"(echo Close; head -c 268435456 /dev/zero; echo >"$RECORD"; exec yes)");
  const std::int64_t before = test::processStatusKilobytes("VmHWM");

  auto answer =
      spawn(AlertPresenter::system()->runModal({.messageText = "Out of credits.", .buttons = {"Close"}}));
  ASSERT_TRUE(test::eventually([&] { return zenity.record() == "\n"; }));
  test::expectPeakGrowthSince(before, 16'000);

  Application::terminate();
  EXPECT_EQ(test::runMainLoop(answer.value()), std::nullopt);
  EXPECT_TRUE(test::eventually(test::hasNoChildren));
}

}  // namespace
}  // namespace quorvo::platform
