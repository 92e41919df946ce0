/*
 * Checks the destination against a real datagram socket bound at a temporary path, so that a test
 * sees the very bytes that were sent. A test writes through `destination`, takes the datagrams
 * back one at a time with nextEntry() and compares them with what field() builds. The destination
 * is constructed before the fixture's constructor body binds the socket, so nothing listens at its
 * path at that moment.
 */
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "sdk/foundation/logging/destinations/OSLogDestination.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo {
namespace {

using enum QuorvoLogLevel;
using enum UserInfoKeys;
using testing::HasSubstr;

/// Listens where the journal would.
class SystemLog : public testing::Test {
 protected:
  SystemLog() {
    sockaddr_un address{.sun_family = AF_UNIX};
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(journal, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~SystemLog() override { close(journal); }

  std::string nextEntry() const {
    std::string entry(1024, '\0');
    // With nothing queued, recv returns -1 at once, which becomes an empty entry.
    entry.resize(std::max<ssize_t>(0, recv(journal, entry.data(), entry.size(), MSG_DONTWAIT)));
    return entry;
  }
  static std::string field(const std::string& name, const std::string& value) {
    // The length takes eight bytes, lowest first. Just the first is filled, so this holds for
    // values under 256 bytes.
    return name + '\n' + static_cast<char>(value.size()) + std::string(7, '\0') + value + '\n';
  }

  test::TemporaryFolder folder;
  std::string path = folder.path() / "journal";
  int journal = socket(AF_UNIX, SOCK_DGRAM, 0);
  OSLogDestination destination{"Quorvo.Keychain", "", info,
                               std::make_shared<LogDetails::Formatter>(LogDetails::Formatter::Options()),
                               path};
};

TEST_F(SystemLog, TakesOnlyItsOwnPairAtItsLevel) {
  const LogUserInfo own{{category, "Quorvo.Keychain"}, {subcategory, ""}};
  EXPECT_TRUE(destination.shouldLog(info, own));
  EXPECT_FALSE(destination.shouldLog(debug, own));
  // A missing subcategory does not match the empty one.
  EXPECT_FALSE(destination.shouldLog(info, {{category, "Quorvo.Keychain"}}));
  EXPECT_FALSE(destination.shouldLog(info, {{category, "Quorvo.Other"}, {subcategory, ""}}));
}

TEST_F(SystemLog, SendsEachLevelWithItsPriorityAndNoLineForgesAField) {
  for (auto [level, priority] :
       {std::pair{verbose, "7"}, {debug, "7"}, {info, "6"}, {warning, "3"}, {error, "2"}}) {
    // The length ahead of the value keeps the second line of the text inside MESSAGE.
    destination.write({.level = level, .message = "text\nPRIORITY=0"});
    EXPECT_THAT(nextEntry(), HasSubstr(field("QUORVO_CATEGORY", "Quorvo.Keychain") +
                                       field("PRIORITY", priority) + field("MESSAGE", "> text\nPRIORITY=0")));
  }
}

TEST_F(SystemLog, DoesNotWaitForAJournalThatStoppedReading) {
  // Nothing reads meanwhile, so a write that waited for room would hang the test here.
  for (int line = 0; line < 5000; ++line) destination.write({.message = "early"});
  while (!nextEntry().empty()) {
  }
  destination.write({.message = "late"});
  EXPECT_THAT(nextEntry(), HasSubstr("> late"));
}

}  // namespace
}  // namespace quorvo
