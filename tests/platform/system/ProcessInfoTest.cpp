/*
 * Compares what ProcessInfo reports with uname, id and plain bounds on the boot time, then feeds
 * its login lookup a handmade file of utmpx records. The last test sets the environment by hand
 * and checks which folders FileManager derives from it.
 */
#include <gmock/gmock.h>
#include <utmpx.h>

#include "platform/system/FileManager.h"
#include "platform/system/ProcessInfo.h"
#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::platform {
namespace {

TEST(ProcessInfo, AgreesWithTheSystemsOwnTools) {
  auto [major, minor, patch] = ProcessInfo::operatingSystemVersion();
  EXPECT_THAT(test::ChildProcess({"uname", "-r"}).readAll(),
              testing::StartsWith(std::to_string(major) + '.' + std::to_string(minor)));
  EXPECT_EQ(ProcessInfo::accountName(), test::ChildProcess({"id", "-un"}).readLine());
  EXPECT_GT(ProcessInfo::bootTime(), dateSince1970(1e9));
  EXPECT_LT(ProcessInfo::bootTime(), currentDate());
}

TEST(ProcessInfo, FindsTheNewestLoginOfAnAccount) {
  // A name as long as the field leaves no room for a terminating null, so a reader has to stop at
  // the field's size.
  const std::string longName(sizeof utmpx::ut_user, 'x');
  std::string records;
  // The login at 20 is the newest for "ann": 30 is later but marks a dead process, and 40 belongs
  // to a name that merely begins with "ann".
  for (auto [type, user, second] : {std::tuple<short, std::string, int>{USER_PROCESS, "ann", 10},
                                    {USER_PROCESS, "ann", 20},
                                    {DEAD_PROCESS, "ann", 30},
                                    {USER_PROCESS, "anna", 40},
                                    {USER_PROCESS, longName, 50}}) {
    utmpx record{.ut_type = type, .ut_host = "host", .ut_tv = {.tv_sec = second}};
    user.copy(record.ut_user, sizeof record.ut_user);
    records.append(reinterpret_cast<char*>(&record), sizeof record);
  }
  test::TemporaryFolder folder;
  auto file = folder.path() / "wtmp";
  // The file ends in a fragment shorter than a record, which must not spoil the whole records
  // before it.
  test::writeFile(file, records + "half a record");

  EXPECT_EQ(ProcessInfo::lastLogin("ann", file), dateSince1970(20));
  EXPECT_EQ(ProcessInfo::lastLogin(longName, file), dateSince1970(50));
  EXPECT_EQ(ProcessInfo::lastLogin("bob", file), std::nullopt);
  EXPECT_EQ(ProcessInfo::lastLogin("ann", folder.path()), std::nullopt);
}

TEST(FileManager, FindsTheUsersFoldersBelowHomeWithoutAnAbsoluteSetting) {
  // A relative path and an empty one both count as unset, so the defaults below HOME apply.
  test::ScopedVariable home("HOME", "/home/ann"), data("XDG_DATA_HOME", "relative"),
      config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(FileManager::directory(SearchPathDirectory::library), "/home/ann/.local/share/quorvo");
  EXPECT_EQ(FileManager::directory(SearchPathDirectory::preferences), "/home/ann/.config/quorvo");
}

}  // namespace
}  // namespace quorvo::platform
