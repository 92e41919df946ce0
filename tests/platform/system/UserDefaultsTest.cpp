/*
 * Tests UserDefaults through the JSON file behind it: what is written, how values convert, and
 * what happens when the file is damaged, locked, replaced by something else or written by several
 * processes. The fixture gives each test a temporary folder and one store on a file in it. Tests
 * change the store and then read the file directly, or plant something at its path first. The last
 * two tests fork writers that share the file with the parent.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/system/FileHandle.h"
#include "platform/system/UserDefaults.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::platform {
namespace {

class Defaults : public testing::Test {
 protected:
  // The parent gets the child's id at once and must await it. The child leaves by _exit, so it
  // neither tears down its copy of the fixture nor goes on to run the remaining tests.
  template <class Body>
  static pid_t inAnotherProcess(Body body) {
    pid_t child = fork();
    if (child != 0) return child;
    body();
    _exit(0);
  }
  static void await(pid_t child) { waitpid(child, nullptr, 0); }

  test::TemporaryFolder folder;
  std::string file = folder.path() / "quorvo/domain.json";
  // The long patience lets writers that compete for the lock wait their turn; a test that wants a
  // store to give up makes one with a short limit.
  UserDefaults defaults{file, Seconds(60)};
};

TEST_F(Defaults, AreSharedThroughTheDomainsFile) {
  // With this setting the suite named "domain" resolves to the fixture's own file.
  test::ScopedVariable config("XDG_CONFIG_HOME", folder.path());
  test::writeFile(file, R"({"foreign": [1, {"a": 2.5}], "gone": 1})");
  defaults.set("text", "é");
  defaults.setDate("date", dateSince1970(1.5));
  defaults.removeObject("gone");
  // Keys come out sorted and without spaces, a date is wrapped in an object of its own, and a
  // value this store never set survives the rewrite.
  EXPECT_EQ(test::readFile(file), R"({"date":{"$date":1.5},"foreign":[1,{"a":2.5}],"text":"é"})");

  auto other = UserDefaults::suite("domain");
  EXPECT_EQ(other->string("text"), "é");
  EXPECT_EQ(other->date("date"), dateSince1970(1.5));
  // A value of another type reads as absent, not converted, and so does a removed key.
  EXPECT_FALSE(other->date("text") || other->string("date") || other->object("gone"));
  EXPECT_EQ(UserDefaults::suite("../domain"), nullptr);
}

TEST_F(Defaults, ReadAnyValueAsANumberOrABoolean) {
  // Fractions are cut toward zero, so -2.7 gives -2. A number beyond the integer's range, such as
  // 1e300, gives 0 yet is still true.
  const std::tuple<json::Value, std::int64_t, bool> rows[] = {
      {nullptr, 0, false}, {true, 1, true},  {INT64_MAX, INT64_MAX, true},
      {-2.7, -2, true},    {1e300, 0, true}, {"12", 12, true},
      {"YES", 1, true},    {"no", 0, false},
  };
  for (const auto& [value, integer, boolean] : rows) {
    defaults.set("key", value);
    EXPECT_EQ(defaults.integer("key"), integer) << json::encode(value);
    EXPECT_EQ(defaults.boolean("key"), boolean) << json::encode(value);
  }
}

TEST_F(Defaults, SetAnUnreadableFileAside) {
  // The first content is cut off, the second is valid JSON but no object. The second round finds
  // the first suffix taken and so gets a numbered one.
  for (auto [content, suffix] : {std::pair{"{\"cut", ".unreadable"}, {"[]", ".unreadable-2"}}) {
    test::writeFile(file, content);
    EXPECT_FALSE(defaults.object("key"));
    defaults.set("key", 1);
    EXPECT_EQ(test::readFile(file), R"({"key":1})");
    EXPECT_EQ(test::readFile(file + suffix), content);
  }
}

/// Leaves a socket's name at the path, which cannot be opened as a file.
void bindSocket(const std::string& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  // Strictly less leaves room for the terminating null, which the zeroed rest of the address
  // supplies, as copy adds none.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(socket);
}

TEST_F(Defaults, SetAsideWhatIsNoRegularFileOrTooLong) {
  namespace fs = std::filesystem;
  const fs::path regular = folder.path() / "regular.json";
  test::writeFile(regular, R"({"key":0})");
  // The last column says whether the content can be read. The device never ends and a pipe without
  // a writer could block its reader, so these rows also show that the store does not hang.
  const std::tuple<std::string_view, std::function<void()>, bool> rows[] = {
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, false},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, false},
      {"a socket", [&] { bindSocket(file); }, false},
      {"a folder", [&] { fs::create_directory(file); }, false},
      {"a long file", [&] { test::writeFile(file, R"({"key":")" + std::string(4 << 20, 'x') + "\"}"); },
       false},
      {"a link to a file", [&] { fs::create_symlink(regular, file); }, true},
  };
  for (const auto& [what, plant, isRead] : rows) {
    // Starting from an empty folder frees the plain suffix again, so no row gets a numbered one.
    fs::remove_all(folder.path() / "quorvo");
    fs::create_directories(folder.path() / "quorvo");
    plant();
    EXPECT_EQ(defaults.object("key").has_value(), isRead) << what;
    defaults.set("key", 1);
    EXPECT_EQ(test::readFile(file), R"({"key":1})") << what;
    // The status is taken without following links, so a link that was set aside counts as itself.
    EXPECT_EQ(fs::exists(fs::symlink_status(file + ".unreadable")), !isRead) << what;
  }
  // Setting the key replaced the link with a file and left its target as it was.
  EXPECT_EQ(test::readFile(regular), R"({"key":0})");
}

TEST_F(Defaults, WriteThroughNoLinkBesideTheirFile) {
  namespace fs = std::filesystem;
  const fs::path existing = folder.path() / "existing";
  const fs::path missing = folder.path() / "missing";
  test::writeFile(existing, "kept");
  fs::create_directories(folder.path() / "quorvo");
  // Following this link would touch a file that exists, and following the next would create one
  // that does not; the checks below look for either.
  fs::create_symlink(existing, file + ".lock");
  fs::create_symlink(missing, file + ".new");
  defaults.set("key", 1);
  EXPECT_EQ(test::readFile(file), R"({"key":1})");
  EXPECT_EQ(test::readFile(existing), "kept");
  EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file + ".lock")));
}

TEST_F(Defaults, KeepAChangeThatCannotBeStoredYet) {
  defaults.set("a", 1);
  UserDefaults impatient(file, Seconds(0.01));
  {
    // Stands in for a writer that holds the lock and never finishes. The lock goes with the handle
    // at the end of the block.
    FileHandle stoppedWriter = FileHandle::creating(file + ".lock");
    ASSERT_TRUE(stoppedWriter.tryLock());
    impatient.set("b", 2);
    impatient.removeObject("a");
    // The store answers from its pending changes while the file still holds the old content.
    EXPECT_EQ(impatient.object("b"), 2);
    EXPECT_FALSE(impatient.object("a"));
    EXPECT_EQ(test::readFile(file), R"({"a":1})");
  }
  // The next change that gets the lock also stores the pending ones: "b" is added and "a" removed
  // along with it.
  impatient.set("c", 3);
  EXPECT_EQ(test::readFile(file), R"({"b":2,"c":3})");
}

// Four processes with 15 keys each make 60. A writer that put back the file as it knew it, without
// taking in the others' changes, would drop some of them.
TEST_F(Defaults, LoseNoKeyToProcessesThatWriteAtOnce) {
  std::vector<pid_t> writers;
  for (std::string name : {"a", "b", "c", "d"}) {
    writers.push_back(inAnotherProcess([&] {
      for (int key = 0; key < 15; ++key) defaults.set(name + std::to_string(key), key);
    }));
  }
  for (pid_t writer : writers) await(writer);
  EXPECT_EQ(json::decode<json::Value::Object>(test::readFile(file)).size(), 60);
}

TEST_F(Defaults, StayWholeWhenAWriterIsKilled) {
  // The large value makes each write longer, and so likelier to be under way when the kill comes.
  const std::string ballast(100'000, 'x');
  defaults.set("ballast", ballast);
  for (int round = 0; round < 8; ++round) {
    // Back to 0, so that the loop below ends only when this round's writer has stored something.
    defaults.set("count", 0);
    pid_t writer = inAnotherProcess([&] {
      for (int count = 1; count < 10'000; ++count) defaults.set("count", count);
    });
    // Each look at the file meanwhile must find it whole too.
    while (defaults.integer("count") == 0 && !HasFailure())
      EXPECT_TRUE(defaults.string("ballast") == ballast);
    // The delay grows from 0 to 1400 microseconds over the rounds, to hit the writer at different
    // points.
    usleep(round * 200);
    kill(writer, SIGKILL);
    await(writer);
    ASSERT_TRUE(defaults.string("ballast") == ballast);
  }
}

}  // namespace
}  // namespace quorvo::platform
