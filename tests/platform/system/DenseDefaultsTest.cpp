#include <gtest/gtest.h>

#include "platform/system/UserDefaults.h"
#include "tests/support/common/Memory.h"
#include "tests/support/common/TemporaryFolder.h"

// A domain's file as long as it may be, dense with values, costs the host little: it is set aside unread.
namespace quorvo::platform {
namespace {

TEST(DenseDefaults, AreSetAsideAtLittleCost) {
  test::TemporaryFolder folder;
  const std::string file = folder.path() / "quorvo/domain.json";
  std::filesystem::create_directories(folder.path() / "quorvo");
  UserDefaults defaults{file, Seconds(60)};
  test::writeFile(file, R"({"key":0})");
  ASSERT_TRUE(defaults.object("key")) << "a normal load";

  std::string dense = R"({"key":[0)";
  while (dense.size() < (4 << 20) - 8) dense += ",0";
  dense += "]}";
  const std::int64_t before = test::processStatusKilobytes("VmHWM");
  test::writeFile(file, dense);

  EXPECT_FALSE(defaults.object("key"));
  defaults.set("key", 1);
  EXPECT_EQ(test::readFile(file), R"({"key":1})");
  EXPECT_EQ(std::filesystem::file_size(file + ".unreadable"), dense.size());

  test::expectPeakGrowthSince(before, 64'000);
}

}  // namespace
}  // namespace quorvo::platform
