/*
 * Tests the disk log destination by comparing the exact contents of its files after writes,
 * restarts, deletions and failures. The fixture opens destinations on a ring so small that two
 * letters fill a file, or without limits on the single file Log.log. Opening already creates the
 * folder and a file, so a test that needs a special starting state prepares it first. A second
 * fixture starts log-host processes on one shared folder and counts the lines that survive.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <map>
#include <sstream>

#include "sdk/foundation/logging/destinations/DiskLogDestination.h"
#include "tests/support/common/ChildProcess.h"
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

  // The braced return builds the destination directly in the caller's variable, so it is neither
  // copied nor moved.
  DiskLogDestination open(std::optional<Limitations> limitations = ring) {
    return {"Log", url, QuorvoLogLevel::none, formatter, limitations};
  }
  static void write(DiskLogDestination& destination, std::string_view letters) {
    // Each letter becomes a line such as "\n> a". The newline comes first, so a file starts with
    // an empty line and does not end in a newline.
    for (char letter : letters) destination.write({.level = QuorvoLogLevel::verbose, .message = {letter}});
  }
  fs::path file(int number) const { return folder / ("Log-" + std::to_string(number) + ".log"); }
  Texts files() const { return {test::readFile(file(1)), test::readFile(file(2)), test::readFile(file(3))}; }

  SharedLogFormatter formatter = std::make_shared<LogDetails::Formatter>(LogDetails::Formatter::Options());
  test::TemporaryFolder root;
  // The space and the percent sign check that the path survives being turned into a file URL and
  // back.
  fs::path folder = root.path() / "the logs" / "100%";
  URL url = URL::fileURL(folder.string());
};

TEST_F(DiskLog, GoesRoundItsRingInPrivateFiles) {
  auto destination = open();
  // Nothing has been written yet: opening alone makes the file and the folder, both closed to
  // others.
  EXPECT_EQ(fs::status(file(1)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);

  write(destination, "abcdef");
  // After "a" a file holds 4 bytes, under the limit of 5, so "b" still goes in whole and brings it
  // to 8. Only the next line moves on.
  EXPECT_EQ(files(), (Texts{"\n> a\n> b", "\n> c\n> d", "\n> e\n> f"}));
  write(destination, "ghi");
  // "g" finds file 3 full and goes round to file 1, which is emptied first. "i" does the same to
  // file 2, while file 3 keeps its old lines.
  EXPECT_EQ(files(), (Texts{"\n> g\n> h", "\n> i", "\n> e\n> f"}));
}

TEST_F(DiskLog, TakesBackWhatOthersMayDoWithItsFolderAndFiles) {
  // Three bytes leave room, so this content must be kept and appended to, even though the
  // permissions are narrowed.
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
    // If the last row put a link in place of the folder, this removes the link and not the folder
    // behind it.
    fs::remove_all(folder);
    // Only the parent is made, so that the place itself is free for the link, also when that place
    // is the log folder.
    fs::create_directories(place.parent_path());
    if (link == hard)
      fs::create_hard_link(target, place);
    else
      fs::create_symlink(target, place);
    auto destination = open(limitations);
    // Seven letters fill all three files and empty the first again, so each way of reaching a file
    // is used.
    write(destination, "abcdefg");

    EXPECT_EQ(test::readFile(theirs / "Log-1.log") + test::readFile(theirs / "Log.log"), "keptkept") << place;
    // Still the two files put there at the start: nothing was added through a link.
    EXPECT_EQ(std::distance(fs::directory_iterator(theirs), {}), 2) << place;
    EXPECT_FALSE(fs::exists(fs::symlink_status(missing))) << place;
    // symlink_status does not follow links, so a link to a folder would fail here; a real folder
    // must have taken its place.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder))) << place;
    std::string written;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // is_regular_file looks through a link, hence the second condition.
      EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << entry.path();
      EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
      written += test::readFile(entry.path());
    }
    // Only the last letter is sure to survive, because the ring has dropped the first ones by
    // then.
    EXPECT_NE(written.find("> g"), std::string::npos) << place;
  }
}

TEST_F(DiskLog, StartsAtTheFirstFileWithRoom) {
  // "full!" has 5 bytes and counts as full, while "room" has 4 and takes one more line. When every
  // file is full, the first is emptied. The folder is not cleared between rows, so the row that
  // writes fewer than three files has to come first.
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
  // The byte 0xFF is not valid UTF-8 by itself, and its line leaves nothing in the file, not even
  // the marker.
  write(second, "b\xFF");
  write(first, "c");
  EXPECT_EQ(test::readFile(folder / "Log.log"), "\n> a\n> b\n> c");
}

TEST_F(DiskLog, GoesOnInTheFileThatAnotherWriterWentOnToWithoutEmptyingIt) {
  // Two destinations stand for two processes. Each step: one of them writes letters, the second starts, a
  // file or the folder is removed, or a stopped process holds the ring's record, or lets it go.
  enum Step { first, second, startSecond, removeFile, removeFolder, holdRecord, releaseRecord };
  using Steps = std::vector<std::pair<Step, std::string_view>>;
  // In the fourth row, the first writer leaves ab, cd and e, and file 2 is removed. The second
  // starts there, fills it with f and g, and moves on to file 3, where it must add h after e
  // instead of emptying the file. The first then finds file 3 full and goes round to file 1, which
  // it empties for i.
  const std::pair<Steps, Texts> rows[] = {
      // The second finds its file full: the first has gone on to the next.
      {{{startSecond, ""}, {first, "abc"}, {second, "d"}}, {"\n> a\n> b", "\n> c\n> d", ""}},
      // The first has filled that one too.
      {{{startSecond, ""}, {first, "abcd"}, {second, "e"}}, {"\n> a\n> b", "\n> c\n> d", "\n> e"}},
      // The ring is made again after its folder went.
      {{{startSecond, ""},
        {first, "abc"},
        {removeFolder, ""},
        {first, "d"},
        {second, "e"},
        {first, "f"},
        {second, "g"}},
       {"", "\n> d\n> e", "\n> f\n> g"}},
      // The second starts in a hole of the ring, behind the first.
      {{{first, "abcde"}, {removeFile, "2"}, {startSecond, ""}, {second, "fgh"}, {first, "i"}},
       {"\n> i", "\n> f\n> g", "\n> e\n> h"}},
      // While the record cannot be had, the lines stay in the full file.
      {{{startSecond, ""},
        {holdRecord, ""},
        {first, "abc"},
        {second, "d"},
        {releaseRecord, ""},
        {first, "e"},
        {second, "f"}},
       {"\n> a\n> b\n> c\n> d", "\n> e\n> f", ""}},
  };
  for (std::size_t row = 0; row < std::size(rows); ++row) {
    const auto& [steps, after] = rows[row];
    fs::remove_all(folder);
    auto one = open();
    std::optional<DiskLogDestination> other;
    std::optional<platform::FileHandle> record;
    for (const auto& [step, argument] : steps) {
      // A row must start the second destination before it writes with it, as the optional is empty
      // until then.
      if (step == first) write(one, argument);
      if (step == second) write(*other, argument);
      if (step == startSecond) other.emplace("Log", url, QuorvoLogLevel::none, formatter, ring);
      if (step == removeFile) fs::remove(file(argument[0] - '0'));
      if (step == removeFolder) fs::remove_all(folder);
      if (step == holdRecord) {
        // The lock lasts as long as this handle, until a release step resets it. Without the lock
        // the row would prove nothing, so the test stops there.
        record = platform::FileHandle::creating(folder / ".Log.ring");
        ASSERT_TRUE(record->tryLock());
      }
      if (step == releaseRecord) record.reset();
    }
    EXPECT_EQ(files(), after) << "row " << row;
  }
}

/// Hosts in processes of their own that log into one folder, with a ring that has room for all they write.
class SharedLog : public DiskLog {
 protected:
  // 64 files of 65536 bytes hold about 4.2 million bytes. The largest test writes 120,000 lines of
  // at most 14 bytes, under 1.7 million, so the ring never goes round and every line must still be
  // there.
  static constexpr int filesCount = 64;

  std::unique_ptr<test::ChildProcess> startHost(const std::string& name) {
    auto host = std::make_unique<test::ChildProcess>(std::vector<std::string>{
        QUORVO_BINARY_DIR "/log-host", folder, std::to_string(filesCount), "65536", name});
    // Waiting for this word makes sure that the host has opened its destination before the test
    // goes on.
    EXPECT_EQ(host->readLine(), "ready");
    return host;
  }
  // The newline ends the number; without it the host would go on waiting for more digits.
  static void write(test::ChildProcess& host, int lines) { host.write(std::to_string(lines) + '\n'); }
  static void awaitWritten(test::ChildProcess& host) { EXPECT_EQ(host.readLine(), "wrote"); }

  /// How many lines of each host the files hold, after a check that every line is one of theirs, whole.
  std::map<std::string, int> linesKept(const std::map<std::string, int>& written) const {
    std::map<std::string, std::vector<int>> seen;
    for (int number = 1; number <= filesCount; ++number) {
      std::istringstream lines(test::readFile(folder / ("Log-" + std::to_string(number) + ".log")));
      for (std::string line; std::getline(lines, line);) {
        // Lines begin with their newline, so the first one read from a file is empty.
        if (line.empty()) continue;
        std::string marker, name;
        int index = -1;
        std::istringstream words(line);
        words >> marker >> name >> index;
        // The name is looked up before at() is called, which would throw for an unknown one.
        // Rebuilding the line catches torn or merged ones: "> host1 12> host2 7" parses as host1
        // and 12, but differs from "> host1 12".
        bool isWhole = marker == ">" && written.contains(name) && index >= 0 && index < written.at(name) &&
                       line == "> " + name + ' ' + std::to_string(index);
        EXPECT_TRUE(isWhole) << line;
        if (isWhole) seen[name].push_back(index);
      }
    }
    std::map<std::string, int> kept;
    for (auto& [name, indices] : seen) {
      std::ranges::sort(indices);
      // unique returns the leftover tail, so its start marks the number of distinct indices: 0, 1,
      // 1, 2 gives 3, which differs from the size 4 and reports a repeated line.
      kept[name] = static_cast<int>(std::ranges::unique(indices).begin() - indices.begin());
      EXPECT_EQ(kept[name], indices.size()) << name << " has lines twice";
    }
    return kept;
  }
};

TEST_F(SharedLog, AHostWhoseFileAnotherHasFilledGoesOnInTheFileThatTheOtherWentOnTo) {
  auto idle = startHost("idle");
  auto busy = startHost("busy");
  // Three files and more: the idle host's next file is not the busy host's current one.
  write(*busy, 15'000);
  awaitWritten(*busy);
  write(*idle, 3);
  awaitWritten(*idle);
  // This line follows those of the idle host, so the check below also shows that neither host
  // emptied what the other had written.
  write(*busy, 1);
  awaitWritten(*busy);
  EXPECT_EQ(linesKept({{"idle", 3}, {"busy", 15'001}}),
            (std::map<std::string, int>{{"busy", 15'001}, {"idle", 3}}));
}

TEST_F(SharedLog, HostsThatLogAtOnceKeepEveryLine) {
  for (int hostsCount : {2, 8}) {
    fs::remove_all(folder);
    std::vector<std::unique_ptr<test::ChildProcess>> hosts;
    std::map<std::string, int> written;
    for (int number = 0; number < hostsCount; ++number) {
      std::string name = "host" + std::to_string(number);
      hosts.push_back(startHost(name));
      written[name] = 120'000 / hostsCount;
    }
    // All hosts get their orders before any is awaited, so that they write at the same time.
    for (auto& host : hosts) write(*host, 120'000 / hostsCount);
    for (auto& host : hosts) awaitWritten(*host);
    // Indices are whole, in range and distinct, so equal counts mean that no line was lost.
    EXPECT_EQ(linesKept(written), written) << hostsCount << " hosts";
  }
}

TEST_F(DiskLog, SaysWhyItCannotBeMade) {
  auto failure = [this](Limitations limitations) {
    return test::thrownBy<DiskLogDestination::Error>([&] { open(limitations); }).description();
  };
  EXPECT_EQ(failure({.maximumFilesCount = 0}), "maximum log files count must be more than zero");
  // A plain file can be put here because the failure above came before any folder was made.
  test::writeFile(folder, "in the way");
  EXPECT_EQ(failure(ring), "Fail to create log file at " + file(1).string());
  // Nothing is made at the URL's path either.
  url = *URL::parse("https://localhost" + (root.path() / "web").string());
  EXPECT_EQ(failure(ring), "The URL should be file URL");
  EXPECT_FALSE(fs::exists(root.path() / "web"));
}

TEST_F(DiskLog, MakesADeletedFileAgain) {
  auto destination = open();
  write(destination, "abc");
  fs::remove_all(folder);
  write(destination, "d");
  // The destination was in file 2 when the folder went, and it goes on under that number in a new
  // file.
  EXPECT_EQ(files(), (Texts{"", "\n> d", ""}));
}

TEST_F(DiskLog, ResumesWhenItsFolderCanBeWrittenAgain) {
  auto destination = open();
  fs::remove_all(folder);
  test::writeFile(folder, "in the way");
  // The folder cannot be made while a file is in its place, so this line is lost, but the write
  // does not throw and the next one tries again.
  write(destination, "a");
  fs::remove(folder);
  write(destination, "b");
  EXPECT_EQ(files(), (Texts{"\n> b", "", ""}));
}

/// While it lasts, this thread is held to the modes of folders as their owner is: no folder forbids root
/// anything. Root stays root, so that it still reaches a temporary folder that only root may enter.
class HeldToModes {
 public:
  HeldToModes() {
    EXPECT_EQ(syscall(SYS_capget, &header_, rights_), 0);
    // The copy is what gets changed, so rights_ keeps the original state for the destructor.
    auto held = std::to_array(rights_);
    // Only the effective set loses the capability. It stays in the permitted set, without which
    // the destructor could not raise it again.
    held[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
    EXPECT_EQ(syscall(SYS_capset, &header_, held.data()), 0);
  }
  // A copy would restore the rights a second time, at the end of its own life.
  HeldToModes(const HeldToModes&) = delete;
  ~HeldToModes() { EXPECT_EQ(syscall(SYS_capset, &header_, rights_), 0); }

 private:
  // A pid of 0 means the calling thread. Version 3 of the interface spreads the capabilities over
  // two data elements, the first of which holds numbers 0 to 31.
  __user_cap_header_struct header_{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct rights_[_LINUX_CAPABILITY_U32S_3] = {};
};

TEST_F(DiskLog, StaysWithinItsLimitsInAFolderThatForbidsDeleting) {
  HeldToModes asAnyOwner;
  auto destination = open();
  write(destination, "abcdef");
  // Without write permission on the folder no file in it can be deleted or created, so going round
  // to file 1 has to empty the existing file in place.
  fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  write(destination, "gh");
  // Permission is given back so that the temporary folder can be cleared afterwards.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(files(), (Texts{"\n> g\n> h", "\n> c\n> d", "\n> e\n> f"}));
}

TEST_F(DiskLog, ResumesWhenTheDiskHasRoomAgain) {
  auto destination = open(std::nullopt);
  write(destination, "a");

  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  // The file already has 4 bytes, so a cap of 6 lets through only "\n>" of the line for "b" and
  // nothing of "c". The hard limit is kept, since an ordinary process could not raise it again.
  rlimit full{.rlim_cur = 6, .rlim_max = usual.rlim_max};
  // Writing past the limit raises this signal, which by default ends the process; when it is
  // ignored, the write just fails.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  write(destination, "bc");
  setrlimit(RLIMIT_FSIZE, &usual);

  write(destination, "d");
  // The cut line stays as it is, and "d" starts on a line of its own thanks to its leading
  // newline.
  EXPECT_EQ(test::readFile(folder / "Log.log"), "\n> a\n>\n> d");
}

}  // namespace
}  // namespace quorvo
