/*
 * Runs a real logger and follows its lines to three places: a file below a temporary data folder,
 * system log destinations pointed at a path that leads nowhere, and a handle called on the main
 * thread. A test calls start() first, logs, and then compares stored(), systemLevels() or
 * `handed`. Lines for the handle arrive through the main loop, so settle() has to run before
 * `handed` is read, while the file is read without it.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/application/ExitHold.h"
#include "platform/base/Text.h"
#include "sdk/foundation/logging/CategorizedLogger.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "sdk/foundation/logging/destinations/OSLogDestination.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using enum QuorvoLogLevel;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// The date differs from run to run, so the helpers cut these 25 bytes off. A line shorter than
// that makes substr throw.
constexpr std::size_t dateLength = std::string_view("[18-12-2026 01:26:38.12] ").size();

/// A logger with real files and a system log that goes nowhere.
class Logger : public testing::Test {
 protected:
  void start(std::string_view info = R"({"CFBundleIdentifier": "com.example.host"})") {
    test::writeFile(folder.path() / "Info.json", info);
    logger = std::make_shared<QuorvoLogger>(
        queue, platform::Bundle(folder.path()),
        [](auto... parts) { return std::make_shared<CategorizedLogger>(parts...); },
        [this](auto... parts) {
          // Kept here as well as returned, so that tests can count the destinations and read their
          // levels.
          return systemLogs.emplace_back(std::make_shared<OSLogDestination>(parts..., "/nowhere"));
        });
  }
  // A handle writes to `handed`, which is destroyed before `logger`, so waiting lines have to be
  // delivered while the members still exist.
  ~Logger() override { settle(); }

  void installHandle() {
    logger->setLogHandle([this](const std::string& line, QuorvoLogLevel level) {
      EXPECT_TRUE(platform::isMainThread());
      // An error "late" without a category becomes "4 > late": the number of the level, then the
      // line without its date.
      handed.push_back(std::to_string(std::to_underlying(level)) + ' ' + line.substr(dateLength));
    });
  }
  /// Lets every line arrive.
  void settle() {
    // The empty block returns only after the blocks queued before it. The main loop runs second,
    // so that it also gets what those blocks passed on to it.
    queue->sync([] {});
    test::runMainLoop([]() -> Task<> { co_return; });
  }
  Texts stored() const {
    Texts lines;
    // The folder carries the bundle identifier that start() writes by default, so this finds
    // nothing of a logger started with another.
    std::string text = test::readFile(logs / "com.example.host/Quorvo-1.log");
    for (auto line : platform::split(text, '\n')) lines.emplace_back(line.substr(dateLength));
    return lines;
  }
  std::vector<QuorvoLogLevel> systemLevels() const {
    std::vector<QuorvoLogLevel> levels;
    for (const auto& destination : systemLogs) levels.push_back(destination->outputLevel());
    return levels;
  }

  test::TemporaryFolder folder;
  test::ScopedVariable data{"XDG_DATA_HOME", folder.path()};
  std::filesystem::path logs = folder.path() / "quorvo/Logs";
  platform::Queue queue = makeSerialQueue("logger", rootQueue());
  std::vector<std::shared_ptr<OSLogDestination>> systemLogs;
  std::shared_ptr<QuorvoLogger> logger;
  Texts handed;
};

TEST_F(Logger, StoresEveryLineAndHandsOverThoseAtItsLevel) {
  start();
  installHandle();
  auto log = logger->categorizedLogger("XPC", "Part");
  log->debug([] { return "built"; });
  log->info("fixed");
  // The category given with the line replaces the logger's own, while the subcategory stays: the
  // handle gets Other.Part.
  log->warning("own", platform::currentDate(), {{UserInfoKeys::category, "Other"}});
  logger->error(platform::Error("Domain", 1, {{platform::NSLocalizedDescriptionKey, "x"}}));

  EXPECT_THAT(stored(),
              ElementsAre("[Debug] [Part] > built", "[Info] [Part] > fixed", "[Warning] [Part] > own",
                          testing::StartsWith("[Error] > Error Domain=Domain")));
  // The main loop has not run yet, so the handle cannot have been called.
  EXPECT_THAT(handed, IsEmpty());
  settle();
  // The debug line is in the file but not here, since the output level is still info.
  EXPECT_THAT(handed, ElementsAre("2 [Quorvo.XPC.Part] > fixed", "3 [Other.Part] > own",
                                  testing::StartsWith("4 > Error")));
}

TEST_F(Logger, CutsALongMessageBetweenCharactersForEveryDestination) {
  constexpr std::size_t limit = 64 << 10;
  constexpr std::string_view marker = "… (cut)";
  std::string accents;
  while (accents.size() < 2 * limit) accents += "é";
  const std::string whole(limit, 'a');
  start();
  installHandle();
  // The first message is exactly at the limit and stays whole; the second is one byte over. The
  // characters of the last two start at even and at odd offsets, so wherever the cut falls, it
  // would split a character in one of them.
  for (const std::string& message : {whole, whole + 'b', accents, 'a' + accents}) logger->info(message);
  settle();

  Texts messages = stored();
  ASSERT_EQ(messages.size(), 4);
  ASSERT_EQ(handed.size(), 4);
  for (std::size_t index = 0; index < messages.size(); ++index) {
    std::string& message = messages[index];
    message.erase(0, std::string_view("[Info] > ").size());
    EXPECT_EQ("2 > " + message, handed[index]);
  }
  EXPECT_EQ(messages[0], whole);
  for (std::string_view cut : {messages[1], messages[2], messages[3]}) {
    EXPECT_TRUE(cut.ends_with(marker));
    EXPECT_LE(cut.size(), limit);
    // The cut may give up one byte to avoid splitting a two-byte character, but not more.
    EXPECT_GT(cut.size(), limit - marker.size() - 2);
    EXPECT_TRUE(platform::isValidUTF8(cut));
  }
}

TEST_F(Logger, BuildsNoMessageThatNothingTakes) {
  // An identifier that would lead out of the log folder gives no files, and debug is below the
  // level of the other takers, so the closure must not run.
  start(R"({"CFBundleIdentifier": "../escape"})");
  logger->categorizedLogger("XPC")->debug([] {
    ADD_FAILURE();
    return "";
  });
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "quorvo"));
}

TEST_F(Logger, MakesOneSystemLogForEachPair) {
  start();
  EXPECT_EQ(logger->categorizedLogger("Connector")->category(), "Quorvo.Connector");
  EXPECT_EQ(logger->categorizedLogger("Quorvo.Connector")->category(), "Quorvo.Connector");
  // A level outside the enumeration must not lead to a second destination for the same pair.
  logger->setOutputLevel(QuorvoLogLevel{9});
  logger->categorizedLogger("Connector");
  EXPECT_EQ(systemLogs.size(), 1);

  // The prefix is matched by case, so this name gets another one and counts as a new pair.
  EXPECT_EQ(logger->categorizedLogger("quorvo.Connector")->category(), "Quorvo.quorvo.Connector");
  logger->categorizedLogger("Connector", "Other");
  EXPECT_EQ(systemLogs.size(), 3);
}

TEST_F(Logger, SilencesTheSystemLogForAHandleUntilTheLevelIsSet) {
  start();
  logger->categorizedLogger("Early");
  installHandle();
  logger->categorizedLogger("Late");
  // The handle silences the destination made before it and the one made after it, yet the logger
  // still reports its own level.
  EXPECT_THAT(systemLevels(), ElementsAre(none, none));
  EXPECT_EQ(logger->outputLevel(), info);

  logger->setOutputLevel(debug);
  EXPECT_THAT(systemLevels(), ElementsAre(debug, debug));
  installHandle();
  EXPECT_THAT(systemLevels(), ElementsAre(none, none));
  // Without a handle the level set last comes back, here debug.
  logger->setLogHandle(nullptr);
  EXPECT_THAT(systemLevels(), ElementsAre(debug, debug));
}

TEST_F(Logger, GivesALineToTheHandleOfTheMomentItArrives) {
  start();
  logger->error("first");
  logger->error("second");
  logger->setLogHandle([this, name = std::string(64, 'x')](const std::string&, QuorvoLogLevel) {
    // The handle replaces itself while it runs and reads its capture afterwards, so the running
    // closure must outlive its replacement. The exception must not keep "second" from the new
    // handle.
    installHandle();
    throw std::runtime_error(name);
  });
  settle();
  logger->error("dropped");
  // The handle is gone before the main loop runs, so the line is not delivered although a handle
  // was set when it was logged.
  logger->setLogHandle(nullptr);
  settle();
  EXPECT_THAT(handed, ElementsAre("4 > second"));
}

TEST_F(Logger, PilesUpOnlySoManyLinesForAHandleThatMayNeverCome) {
  start("{}");
  constexpr std::size_t limit = DelegateDestination::unclaimedLinesLimit;
  for (int round = 0; round < 2; ++round) {
    // Taking the handle away starts the pile again, so the second round must end with the same
    // count as the first.
    logger->setLogHandle(nullptr);
    for (std::size_t line = 0; line < 2 * limit; ++line) logger->error("early");
    installHandle();
    logger->error("late");
    settle();
    // Of twice the limit of early lines, the limit is kept; the late one comes on top.
    ASSERT_EQ(handed.size(), limit + 1);
    EXPECT_EQ(handed.back(), "4 > late");
    handed.clear();
  }
}

TEST_F(Logger, KeepsEachThreadsLinesInOrderAndHoldsTheExitForThem) {
  start();
  queue->sync([this] {
    logger->info("queued");
    // The queue is still busy with this block, so the line logged inside it is pending and the
    // hold must be open.
    EXPECT_FALSE(platform::ExitHold::awaitAll(Seconds(0)));
  });

  constexpr int count = 500;
  std::vector<std::jthread> threads;
  for (const char* name : {"a", "b", "c"}) {
    threads.emplace_back([this, name] {
      for (int line = 0; line < count; ++line) {
        logger->categorizedLogger("Shared", name)->info(std::to_string(line));
        // Level and handle change under the other threads' feet, which must neither lose nor
        // reorder lines in the file.
        logger->setOutputLevel(allLogLevels[line % 6]);
        logger->setLogHandle(line % 2 ? LogHandle() : [](auto&&...) {});
      }
    });
  }
  // Destroying the threads joins them, so the last line has been logged before the wait begins.
  threads.clear();
  EXPECT_TRUE(platform::ExitHold::awaitAll(Seconds(20)));

  std::map<std::string, int> next;
  for (const std::string& line : stored()) {
    if (line.ends_with("queued")) continue;
    std::string prefix = line.substr(0, line.find("> ") + 2);
    // Each prefix, such as "[Info] [a] > ", has its own counter from 0. A lost, doubled or swapped
    // line breaks the match, and a full run leaves the counter at 500.
    ASSERT_EQ(line, prefix + std::to_string(next[prefix]++));
  }
  EXPECT_THAT(next, testing::AllOf(testing::SizeIs(3), testing::Each(testing::Pair(testing::_, count))));
}

TEST_F(Logger, SaysOnceThatItHasNoFilesAndResumesWhenItCan) {
  // A plain file where the log folder belongs makes storing fail until it is removed.
  test::writeFile(logs, "in the way");
  testing::internal::CaptureStdout();
  start();
  logger->error("lost");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\"The operation couldn’t be completed. (DiskLogDestination.Error error 1.)\"\n");

  std::filesystem::remove(logs);
  logger->error("kept");
  EXPECT_THAT(stored(), ElementsAre("[Error] > kept"));
}

}  // namespace
}  // namespace quorvo
