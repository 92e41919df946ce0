#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "sdk/foundation/logging/destinations/DiskLogDestination.h"
#include "tests/support/common/TemporaryFolder.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

namespace fs = std::filesystem;
using Limitations = DiskLogDestination::Limitations;
using Texts = std::vector<std::string>;

class DiskLog : public testing::Test {
 protected:
  /// A line of one letter takes four bytes, so two of them fill a file.
  static constexpr Limitations ring{.maximumFilesCount = 3, .maximumFileSize = 5};

  DiskLogDestination open(std::optional<Limitations> limitations = ring) {
    return {"Log", url, QuorvoLogLevel::none,
            std::make_shared<LogDetails::Formatter>(LogDetails::Formatter::Options()), limitations};
  }
  static void write(DiskLogDestination& destination, std::string_view letters) {
    for (char letter : letters) destination.write({.level = QuorvoLogLevel::verbose, .message = {letter}});
  }
  fs::path file(int number) const { return folder / ("Log-" + std::to_string(number) + ".log"); }
  Texts files() const { return {test::readFile(file(1)), test::readFile(file(2)), test::readFile(file(3))}; }

  test::TemporaryFolder root;
  fs::path folder = root.path() / "the logs" / "100%";
  URL url = URL::fileURL(folder.string());
};

TEST_F(DiskLog, GoesRoundItsRingInPrivateFiles) {
  auto destination = open();
  EXPECT_EQ(fs::status(file(1)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);

  write(destination, "abcdef");
  EXPECT_EQ(files(), (Texts{"\n> a\n> b", "\n> c\n> d", "\n> e\n> f"}));
  write(destination, "ghi");
  EXPECT_EQ(files(), (Texts{"\n> g\n> h", "\n> i", "\n> e\n> f"}));
}

TEST_F(DiskLog, TakesBackWhatOthersMayDoWithItsFolderAndFiles) {
  test::writeFile(file(1), "old");
  fs::permissions(folder, fs::perms::all);
  fs::permissions(file(1), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_write);
  auto destination = open();
  write(destination, "a");
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(file(1)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::readFile(file(1)), "old\n> a");
}

TEST_F(DiskLog, WritesThroughNoLinkInPlaceOfAFileOrOfItsFolder) {
  const fs::path theirs = root.path() / "theirs", missing = root.path() / "missing";
  test::writeFile(theirs / "Log-1.log", "kept");
  test::writeFile(theirs / "Log.log", "kept");
  // Files 1 and 3 are reached by choosing a file, by going round the ring, or by emptying the first again.
  enum Link { symbolic, hard };
  const std::tuple<fs::path, fs::path, std::optional<Limitations>, Link> rows[] = {
      {folder / "Log.log", theirs / "Log.log", std::nullopt, symbolic},
      {folder / "Log.log", theirs / "Log.log", std::nullopt, hard},
      {folder / "Log.log", missing, std::nullopt, symbolic},
      {file(1), theirs / "Log-1.log", ring, symbolic},
      {file(3), missing, ring, symbolic},
      {folder, theirs, ring, symbolic},
      {folder, missing, std::nullopt, symbolic},
  };
  for (const auto& [place, target, limitations, link] : rows) {
    fs::remove_all(folder);
    fs::create_directories(place.parent_path());
    if (link == hard)
      fs::create_hard_link(target, place);
    else
      fs::create_symlink(target, place);
    auto destination = open(limitations);
    write(destination, "abcdefg");

    EXPECT_EQ(test::readFile(theirs / "Log-1.log") + test::readFile(theirs / "Log.log"), "keptkept") << place;
    EXPECT_EQ(std::distance(fs::directory_iterator(theirs), {}), 2) << place;
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing))) << place;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder))) << place;
    std::string written;
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << entry.path();
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
      written += test::readFile(entry.path());
    }
    EXPECT_NE(written.find("> g"), std::string::npos) << place;
  }
}

TEST_F(DiskLog, StartsAtTheFirstFileWithRoom) {
  const std::pair<Texts, Texts> rows[] = {
      {{"full!"}, {"full!", "\n> a", ""}},
      {{"full!", "room", "x"}, {"full!", "room\n> a", "x"}},
      {{"full!", "full!", "full!"}, {"\n> a", "full!", "full!"}},
  };
  for (const auto& [before, after] : rows) {
    for (int number = 0; const auto& content : before) test::writeFile(file(++number), content);
    auto destination = open();
    write(destination, "a");
    EXPECT_EQ(files(), after);
  }
}

TEST_F(DiskLog, WithoutLimitsSharesOneFileWithOtherWriters) {
  auto first = open(std::nullopt), second = open(std::nullopt);
  write(first, "a");
  write(second, "b\xFF");
  write(first, "c");
  EXPECT_EQ(test::readFile(folder / "Log.log"), "\n> a\n> b\n> c");
}

TEST_F(DiskLog, SaysWhyItCannotBeMade) {
  auto failure = [this](Limitations limitations) {
    return test::thrownBy<DiskLogDestination::Error>([&] { open(limitations); }).description();
  };
  EXPECT_EQ(failure({.maximumFilesCount = 0}), "maximum log files count must be more than zero");
  test::writeFile(folder, "in the way");
  EXPECT_EQ(failure(ring), "Fail to create log file at " + file(1).string());
  url = *URL::parse("https://localhost/logs");
  EXPECT_EQ(failure(ring), "The URL should be file URL");
}

TEST_F(DiskLog, MakesADeletedFileAgain) {
  auto destination = open();
  write(destination, "abc");
  fs::remove_all(folder);
  write(destination, "d");
  EXPECT_EQ(files(), (Texts{"", "\n> d", ""}));
}

TEST_F(DiskLog, ResumesWhenItsFolderCanBeWrittenAgain) {
  auto destination = open();
  fs::remove_all(folder);
  test::writeFile(folder, "in the way");
  write(destination, "a");
  fs::remove(folder);
  write(destination, "b");
  EXPECT_EQ(files(), (Texts{"\n> b", "", ""}));
}

TEST_F(DiskLog, StaysWithinItsLimitsInAFolderThatForbidsDeleting) {
  // No folder forbids root anything.
  constexpr uid_t nobody = 65534;
  fs::permissions(root.path(), fs::perms::all);
  platform::Subscription backToRoot;
  if (geteuid() == 0 && seteuid(nobody) == 0)
    backToRoot = platform::Subscription([] { EXPECT_EQ(seteuid(0), 0); });

  auto destination = open();
  write(destination, "abcdef");
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  write(destination, "gh");
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(files(), (Texts{"\n> g\n> h", "\n> c\n> d", "\n> e\n> f"}));
}

TEST_F(DiskLog, ResumesWhenTheDiskHasRoomAgain) {
  auto destination = open(std::nullopt);
  write(destination, "a");

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  rlimit full{.rlim_cur = 6, .rlim_max = usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  write(destination, "bc");
  setrlimit(RLIMIT_FSIZE, &usual);

  write(destination, "d");
  EXPECT_EQ(test::readFile(folder / "Log.log"), "\n> a\n>\n> d");
}

}  // namespace
}  // namespace quorvo
