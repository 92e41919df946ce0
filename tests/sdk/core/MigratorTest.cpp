/*
 * Runs version migrations against defaults files in a temporary folder and checks what they log
 * and leave behind. The fixture sets XDG_CONFIG_HOME to that folder, so a JSON file written
 * beneath it serves as the process's standard defaults, while a separate suite holds the last used
 * version. Two tests drive performMigrations, one with the default migrators and one with a list
 * of its own, and read the steps back from the recording logger. The other two hand JSON to a
 * single migrator through standardAfter and compare the exact text that results.
 */
#include <gmock/gmock.h>

#include "platform/system/ProcessInfo.h"
#include "sdk/core/migrations/Migrator.h"
#include "sdk/core/storage/Defaults.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

class Migrations : public testing::Test {
 protected:
  /// What the standard defaults hold after a migration that found `before` in them.
  std::string standardAfter(const SpecificVersionMigrator& migrator, std::string_view before) {
    // The file is named after the running test program: concat adds the suffix without a
    // separator, so a program "tests" gives "tests.json".
    auto file = home.path() / "quorvo" / platform::ProcessInfo::executablePath().filename().concat(".json");
    test::writeFile(file, before);
    migrator.migrate(*logger->categorizedLogger("Manager"));
    return test::readFile(file);
  }

  // Declaration order matters: the variable needs the folder's path, and the suite is opened only
  // once the variable points there. Destruction goes the other way, so the variable is restored
  // before the folder goes.
  test::TemporaryFolder home;
  test::ScopedVariable config{"XDG_CONFIG_HOME", home.path()};
  std::shared_ptr<test::RecordingLogger> logger = std::make_shared<test::RecordingLogger>();
  std::shared_ptr<platform::UserDefaults> suite = libraryDefaults();
};

TEST_F(Migrations, RunFromAfterTheLastUsedVersionUpToThisOne) {
  // The null row starts from 1.6.6, the oldest step. A beta such as 5.3.1b2 sorts before 5.3.1, so
  // the last step still runs for it, while 5.3.1 itself and the later 9 need none.
  const std::pair<json::Value, Texts> rows[] = {
      {nullptr, {"`1.6.6` to `2.0.1`", "`2.0.1` to `4.3.2`", "`4.3.2` to `5.3.1`"}},
      {"4.3.2", {"`4.3.2` to `5.3.1`"}},
      {"5.3.1b2", {"`5.3.1b2` to `5.3.1`"}},
      {"5.3.1", {}},
      {"9", {}},
  };
  for (const auto& [lastUsed, expected] : rows) {
    // A fresh logger keeps the steps of earlier rows out of this row's list.
    logger = std::make_shared<test::RecordingLogger>();
    suite->set(lastUsedVersionKey, lastUsed);
    performMigrations(*suite, *logger);

    constexpr std::string_view prefix = "Debug: Migrating from ";
    Texts steps;
    for (const auto& line : logger->lines())
      if (line.starts_with(prefix)) steps.push_back(line.substr(prefix.size()));
    EXPECT_EQ(steps, expected);
    // The current version is recorded even when no step ran, and even over the higher 9.
    EXPECT_EQ(suite->string(lastUsedVersionKey), "5.3.6");
  }
}

TEST_F(Migrations, StopAtAFailureAndStillRecordTheVersion) {
  // Listed from newest to oldest, yet run from oldest to newest: 2 succeeds, 3 throws, and 4 must
  // then not be reached.
  const SpecificVersionMigrator migrators[] = {
      {4, [](CategorizedLoggerProtocol&) { ADD_FAILURE(); }},
      {3, [](CategorizedLoggerProtocol&) { throw platform::Error("Domain", 7); }},
      {2, [](CategorizedLoggerProtocol&) {}},
  };
  performMigrations(*suite, *logger, migrators);
  // The step lines name neighbouring versions, but the finishing line of a step names the start of
  // the whole run, and the error names its whole span, 1.6.6 to 5.3.6. Step 3 gets no finishing
  // line.
  EXPECT_THAT(
      logger->lines(),
      ElementsAre("Debug: Migrating from `1.6.6` to `2.0.0`",
                  "Debug: Finished migration process from `1.6.6` to `2.0.0`",
                  "Debug: Migrating from `2.0.0` to `3.0.0`",
                  testing::StartsWith(
                      "Error: Failed to migrate from `1.6.6` to `5.3.6` Error Domain=Domain Code=7")));
  EXPECT_EQ(suite->string(lastUsedVersionKey), "5.3.6");
}

TEST_F(Migrations, PrefixTheAskLaterKeysUnlessThatWasDone) {
  // A text is no date, so no new date key appears. The absent flag becomes false and the count 3
  // is copied, while the old keys stay in place.
  EXPECT_EQ(
      standardAfter(Migrator::v2_0_1,
                    R"({"LastAskLaterCustomerChoiceDate":"no date","TimesCustomerSelectedAskLater":3})"),
      R"({"LastAskLaterCustomerChoiceDate":"no date","QVO_should_ask_for_permission_later":false,)"
      R"("QVO_times_customer_selected_ask_later":3,"TimesCustomerSelectedAskLater":3})");
  // Here the date is a real one and is copied, the number 1 turns into true, and the absent count
  // becomes 0.
  EXPECT_EQ(
      standardAfter(Migrator::v2_0_1,
                    R"({"LastAskLaterCustomerChoiceDate":{"$date":1.5},"ShouldAskForPermissionLater":1})"),
      R"({"LastAskLaterCustomerChoiceDate":{"$date":1.5},"QVO_last_ask_later_date":{"$date":1.5},)"
      R"("QVO_should_ask_for_permission_later":true,"QVO_times_customer_selected_ask_later":0,)"
      R"("ShouldAskForPermissionLater":1})");
  // With no old key there is nothing to carry over, and one new key is enough to count as done, so
  // the old count 3 is not copied.
  for (std::string untouched : {"{}", R"({"QVO_last_ask_later_date":1,"TimesCustomerSelectedAskLater":3})"})
    EXPECT_EQ(standardAfter(Migrator::v2_0_1, untouched), untouched);
}

TEST_F(Migrations, MoveToTheSuiteWhatItLacks) {
  suite->set(lastUsedVersionKey, "3.0");
  // The first launch flag is moved, so it leaves the standard defaults. The suite already has a
  // version, so its 3.0 wins and the 2.5 stays where it was.
  EXPECT_EQ(standardAfter(Migrator::v4_3_2, R"({"QVO_is_first_launch":false,"QVO_last_used_version":"2.5"})"),
            R"({"QVO_last_used_version":"2.5"})");
  EXPECT_EQ(suite->object(isFirstLaunchKey), false);
  EXPECT_EQ(suite->string(lastUsedVersionKey), "3.0");
  EXPECT_THAT(logger->lines(),
              ElementsAre("Debug: Starting UserDefaults migration from standard to custom suite",
                          "Debug: Migrated key 'QVO_is_first_launch' to custom suite",
                          "Debug: Key 'QVO_last_used_version' already exists in custom suite, skipping",
                          "Debug: UserDefaults migration completed. Migrated: 1, Skipped: 1"));
}

}  // namespace
}  // namespace quorvo
