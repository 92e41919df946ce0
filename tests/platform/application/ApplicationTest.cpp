/*
 * Checks how observers are called and cancelled, and how the end of the application waits for work
 * that holds an ExitHold. The center and the holds are shared by the whole process, so what one
 * test leaves behind can affect the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/application/Application.h"
#include "platform/application/ExitHold.h"
#include "platform/application/NotificationCenter.h"
#include "platform/dispatch/Clock.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;

TEST(NotificationCenter, AnObserverMayRemoveItselfAndOthers) {
  NotificationCenter center;
  std::string calls;
  Subscription first;
  Subscription second;
  first = center.addObserver("event", [&] {
    // The callback cancels its own subscription while it runs and still uses its captures
    // afterwards, so the closure must outlive the cancellation.
    first.cancel();
    second.cancel();
    calls += '1';
  });
  second = center.addObserver("event", [&] { calls += '2'; });
  Subscription other = center.addObserver("other", [&] { calls += 'o'; });
  center.post("event");
  center.post("event");
  EXPECT_EQ(calls, "1");
}

TEST(Application, LaunchesRunsAndGivesHeldWorkItsGrace) {
  // The held work may come after the grace, and after the test.
  auto story = std::make_shared<std::string>();
  auto& center = NotificationCenter::default_();
  Subscription launch =
      center.addObserver(Application::willFinishLaunchingNotification, [&] { *story += "launch "; });
  Subscription end = center.addObserver(Application::willTerminateNotification, [&] {
    // The hold moves into the delayed work, so run() has to wait about 10ms for "flush" before it
    // returns.
    Clock::system()->after(10ms, [story, hold = ExitHold()] { *story += "flush"; }).detach();
  });
  Application::run([&] -> Task<> {
    *story += "run ";
    co_return;
  });
  EXPECT_EQ(*story, "launch run flush");
}

TEST(ExitHold, IsWaitedForOnlyUpToTheLimit) {
  // With nothing held this returns at once, despite the limit of an hour.
  EXPECT_TRUE(ExitHold::awaitAll(1h));
  ExitHold hold;
  EXPECT_FALSE(ExitHold::awaitAll(1ms));
}

}  // namespace
}  // namespace quorvo::platform
