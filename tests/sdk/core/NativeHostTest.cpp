/*
 * Plays scenes of the native host in child processes and checks what they print, log, store and
 * send to a development agent. The child inherits the environment, so the fixture's variables, and
 * any bus, keyring or agent that a test needs, must be in place before play is called. Each test
 * has its own home folder, but the defaults and the log in it last from one play to the next,
 * which lets a test tell a first load from a later one.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/system/ProcessInfo.h"
#include "sdk/core/QVOUserLoginDateProvider.h"
#include "tests/support/agent/DevelopmentAgent.h"
#include "tests/support/common/MainBundle.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/keyring/Keyring.h"

namespace quorvo {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class NativeHost : public testing::Test {
 protected:
  /// What the host printed.
  static std::string play(const std::string& scene) {
    // Output is read to its end before waiting, since a host blocked on a full pipe would never
    // exit.
    test::ChildProcess host({QUORVO_NATIVE_HOST, scene});
    std::string output = host.readAll();
    EXPECT_EQ(host.wait(), 0);
    return output;
  }
  long timesLogged(std::string_view text) const {
    // The log is not emptied between plays, so the count covers every run of the test so far.
    std::string log = test::readFile(library / "Logs/com.example.host/Quorvo-1.log");
    return std::ranges::count_if(platform::split(log, '\n'), [&](auto line) { return line.contains(text); });
  }

  // The members below take their paths from this folder, so it has to come first.
  test::MainBundle home{R"({"CFBundleIdentifier": "com.example.host"})"};
  test::ScopedVariable data{"XDG_DATA_HOME", home.path()};
  test::ScopedVariable config{"XDG_CONFIG_HOME", home.path()};
  fs::path library = home.path() / "quorvo";
  fs::path defaults = library / "com.quorvo.defaults.json";
};

TEST_F(NativeHost, CleansUpOnItsFirstLoadOnlyAndDoesNotStart) {
  test::PrivateBus bus;
  test::Keyring keyring(bus);
  test::DevelopmentAgent agent;
  fs::path oldFile = library / "Quorvo/QuorvoConfiguration";
  // The old token and file are put back before each run. The first load removes them and records
  // that it happened; the second finds that record and leaves them alone.
  for (bool isFirst : {true, false}) {
    keyring.store("quorvo-auth", "vendor_access_token", "old");
    test::writeFile(oldFile, "{}");
    play("load");
    EXPECT_EQ(fs::exists(oldFile), !isFirst);
    EXPECT_EQ(keyring.lookup("quorvo-auth", "vendor_access_token").has_value(), !isFirst);
    EXPECT_EQ(test::readFile(defaults), R"({"QVO_is_first_launch":false,"QVO_last_used_version":"5.3.6"})");
  }
  // One line per load, and no version line, since loading alone starts nothing.
  EXPECT_EQ(timesLogged("[Info] [Configuration] > Configuration was set"), 2);
  EXPECT_EQ(timesLogged("Framework version"), 0);
  EXPECT_THAT(agent.calls(), testing::IsEmpty());
}

TEST_F(NativeHost, LoadsWithoutPromptingALockedKeyringOrHangingOnAFrozenOne) {
  test::PrivateBus bus;
  test::Keyring keyring(bus);
  keyring.store("quorvo-auth", "vendor_access_token", "old");
  keyring.lock();
  play("load");
  // The locked keyring turns the removal into a logged status, and the host still exits normally.
  EXPECT_EQ(timesLogged("removing data status: -25308"), 1);

  // Without its defaults the next load counts as a first one again, so the migrations and the
  // keyring clean-up are repeated.
  fs::remove(defaults);
  keyring.freeze();
  play("load");
  // One finished migration per load: the second shows that the frozen keyring did not keep the
  // load from getting that far.
  EXPECT_EQ(timesLogged("Finished migration process from `4.3.2` to `5.3.1`"), 2);
}

TEST_F(NativeHost, StartsOnceWhenTheApplicationLaunches) {
  EXPECT_EQ(play("launch"), "QuorvoConfiguration(appGroupIdentifier: none)\n__qcv__5.3.6\n");
  EXPECT_EQ(timesLogged("[Info] > Framework version: 5.3.6 (41)."), 1);
  EXPECT_EQ(timesLogged("already started"), 0);
}

TEST_F(NativeHost, MayUseTheLibraryBeforeItsInitialiserAndAfterItsExitHandler) {
  test::ScopedVariable eager("EAGER_HOST", "1");
  // The early configuration stays in force, and the start at launch only leaves a warning. The
  // last line comes from the host's exit handler, when the library no longer has a marker to give.
  EXPECT_EQ(play("launch"), "QuorvoConfiguration(appGroupIdentifier: early)\n__qcv__5.3.6\nno marker\n");
  EXPECT_EQ(timesLogged("[Warning] > Quorvo was already started with configuration "
                        "QuorvoConfiguration(appGroupIdentifier: none)"),
            1);
}

TEST_F(NativeHost, GetsEachAuthorizationsEndOnTheMainThread) {
  test::PrivateBus bus;
  test::DevelopmentAgent agent;
  EXPECT_EQ(play("authorize"), "development-code 0 on the main thread\n");
  // The same request made without a launched application ends in error 1809 rather than in a code,
  // but still on the main thread.
  EXPECT_EQ(play("authorize-unlaunched"), "- 1809 on the main thread\n");
  // The code is a credential, so it must not reach the log.
  EXPECT_EQ(timesLogged("development-code"), 0);
}

TEST_F(NativeHost, ReportsKnownEventsOnlyEvenIfItExitsAtOnce) {
  test::PrivateBus bus;
  test::DevelopmentAgent agent;
  play("report");
  // The host may be gone before the agent has taken in its events, so the test waits for them.
  // More than three also end the wait, and the exact list below then fails.
  ASSERT_TRUE(test::eventually([&] { return agent.count("reportUsageEvent") >= 3; }));
  EXPECT_THAT(agent.calls(), ElementsAre(R"(reportUsageEvent {"event":"sign-in"})",
                                         R"(reportUsageEvent {"event":"sign-out"})",
                                         R"(reportUsageEvent {"event":"user-interaction"})"));
}

TEST_F(NativeHost, SurvivesTheRetiredFunctions) {
  // Turning debug logging off leaves the level at Verbose, and there is no sharing response to
  // return.
  EXPECT_EQ(play("retired"), "Verbose false\n");
  EXPECT_EQ(timesLogged("[Error] > Method QCGetLastUserEmailSharingResponse is no longer available"), 1);
}

TEST_F(NativeHost, ShowsKeysAndLogsOnceWithoutAResourceBundle) {
  EXPECT_EQ(play("localize"), "first\nsecond\n");
  // The bundle translates only "first", so "second" still falls back to its key.
  test::writeFile(home.path() / "QuorvoFramework-Resources.bundle/en.lproj/Localizable.json",
                  R"({"first": "One"})");
  EXPECT_EQ(play("localize"), "One\nsecond\n");
  // The single line comes from the first play, although that one looked up two keys.
  EXPECT_EQ(timesLogged("[Error] > Quorvo: Fail to lookup resources bundle."), 1);
}

// The real login date differs by machine, so only its bounds can be checked.
TEST(QVOUserLoginDateProvider, GivesADateBetweenTheBootAndNow) {
  EXPECT_GE(QVOUserLoginDateProvider().userLoginDate(), platform::ProcessInfo::bootTime());
  EXPECT_LE(QVOUserLoginDateProvider().userLoginDate(), platform::currentDate());
}

}  // namespace
}  // namespace quorvo
