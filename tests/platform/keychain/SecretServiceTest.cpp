/*
 * Drives the system keychain store against a keyring on a private bus and checks the status that
 * each situation gives. The fixture starts a bus and a keyring for each test, and the tests then
 * freeze, kill, lock or impersonate these peers while the store is in use. Calls that block until
 * a peer or the user acts run on another thread, so that the test can act meanwhile. The keyring's
 * own lookup and store serve as the view of another program.
 */
#include <future>
#include <thread>

#include "platform/bus/BusConnection.h"
#include "platform/keychain/KeychainStore.h"
#include "tests/support/agent/Impostor.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/VirtualDisplay.h"
#include "tests/support/keyring/Keyring.h"

namespace quorvo::platform {
namespace {

class SecretService : public testing::Test {
 protected:
  OSStatus readStatus(const KeychainQuery& query) {
    auto found = store.copyMatching(query);
    return found ? errSecSuccess : found.error();
  }

  // Meant for states in which no call can succeed: the calls run in sequence on the same item, so
  // a successful add or remove would change what the next one finds.
  void expectEveryCallToGive(OSStatus status, const KeychainQuery& query) {
    EXPECT_EQ(readStatus(query), status);
    EXPECT_EQ(store.add(query, Data("new")), status);
    EXPECT_EQ(store.update(query, Data("new")), status);
    EXPECT_EQ(store.remove(query), status);
  }

  // The keyring is built on the bus, so the bus is declared first and destroyed last. The store is
  // only a reference and is not rebuilt by the fixture.
  test::PrivateBus bus;
  test::Keyring keyring{bus};
  KeychainStore& store = KeychainStore::system();
  KeychainQuery item{.account = "token", .service = "com.example.auth"};
};

TEST_F(SecretService, KeepsItemsThatOtherProgramsCanRead) {
  // Shares the service but not the account, so a search by service alone would hit it. It must
  // still be there after the other item is removed.
  keyring.store("com.example.auth", "other", "neighbour");
  EXPECT_EQ(readStatus(item), errSecItemNotFound);
  EXPECT_EQ(store.update(item, Data("none")), errSecItemNotFound);

  EXPECT_EQ(store.add(item, Data("first")), errSecSuccess);
  // A refused add must leave the stored value alone, as the lookup shows.
  EXPECT_EQ(store.add(item, Data("second")), errSecDuplicateItem);
  EXPECT_EQ(keyring.lookup("com.example.auth", "token"), "first");

  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  // Empty and 100,000-byte values must come back unchanged too.
  for (const Data& bytes : {Data(std::string("\0\xff\n", 3)), Data(), Data(std::string(100'000, 'x'))}) {
    EXPECT_EQ(store.update(item, bytes), errSecSuccess);
    EXPECT_EQ(store.copyMatching(item).value(), bytes);
  }

  EXPECT_EQ(store.remove(item), errSecSuccess);
  EXPECT_EQ(store.remove(item), errSecItemNotFound);
  EXPECT_EQ(store.copyMatching({.account = "other", .service = "com.example.auth"}).value(),
            Data("neighbour"));
  // The account is "other" plus a zero byte, six bytes in all. Cut at the zero it would name the
  // neighbour's item, so it is refused instead.
  expectEveryCallToGive(errSecParam, {.account = std::string("other\0", 6), .service = "com.example.auth"});
}

TEST_F(SecretService, KeepsItemsInTheKeyringThatOwnsItsNameAndNotWithAThirdPeerThatAnswersFirst) {
  test::Impostor impostor("org.freedesktop.secrets");
  impostor.forge("ReadAlias", R"({"signature": "o", "body": ["/org/freedesktop/secrets/collection/login"]})");
  // With the owner of the name frozen, the forged reply is sure to come first. The count of stray
  // replies is taken before the call starts, so a rise means that the forgery arrived and was
  // dropped; only then may the keyring answer.
  keyring.freeze();
  const std::uint64_t strays = BusConnection::strayReplies();
  auto added = std::async(std::launch::async, [this] { return store.add(item, Data("kept")); });
  EXPECT_TRUE(test::eventually([&] { return BusConnection::strayReplies() > strays; }));
  keyring.thaw();

  EXPECT_EQ(added.get(), errSecSuccess);
  EXPECT_EQ(keyring.lookup("com.example.auth", "token"), "kept");
  // The impostor overheard the calls, so it was able to answer them, yet none was addressed to it.
  EXPECT_THAT(impostor.received(), testing::IsEmpty());
  EXPECT_THAT(impostor.overheard(),
              testing::IsSupersetOf({"ReadAlias", "OpenSession", "SearchItems", "CreateItem"}));
}

TEST_F(SecretService, ReportsAnAbsentOrFrozenKeyringAndFindsItAgain) {
  ASSERT_EQ(store.add(item, Data("kept")), errSecSuccess);

  // A frozen peer still holds its place but does not answer, which gives errSecIO; a dead one
  // gives errSecNotAvailable. The same pair is then checked for the bus itself.
  keyring.freeze();
  EXPECT_EQ(readStatus(item), errSecIO);
  keyring.kill();
  // The death may take a moment to show, so the status is polled before the strict checks.
  ASSERT_TRUE(test::eventually([this] { return readStatus(item) == errSecNotAvailable; }));
  expectEveryCallToGive(errSecNotAvailable, item);
  bus.freeze();
  EXPECT_EQ(readStatus(item), errSecIO);
  bus.kill();
  expectEveryCallToGive(errSecNotAvailable, item);

  // The keyring needs a running bus, hence this order. The same store object must then reconnect
  // and find the item.
  bus.start();
  keyring.start();
  EXPECT_EQ(store.copyMatching(item).value(), Data("kept"));
}

TEST_F(SecretService, NeverTakesALockedKeyringForAnEmptyOne) {
  ASSERT_EQ(store.add(item, Data("kept")), errSecSuccess);
  keyring.lock();

  // The absent account matters most: errSecItemNotFound would claim knowledge that a locked
  // keyring does not give. The loop works on copies, so clearing mayPrompt leaves the fixture's
  // item as it was.
  for (KeychainQuery query : {item, {.account = "absent", .service = "com.example.auth"}}) {
    expectEveryCallToGive(errSecUserCanceled, query);
    query.mayPrompt = false;
    expectEveryCallToGive(errSecInteractionNotAllowed, query);
  }
}

TEST_F(SecretService, WaitsForThePromptUntilTheUserAnswersOrTheKeyringGoes) {
  ASSERT_EQ(store.add(item, Data("kept")), errSecSuccess);
  test::VirtualDisplay display;
  test::ChildProcess prompter({"env", "GCR_PERSIST=1", "NO_AT_BRIDGE=1", "/usr/libexec/gcr-prompter"});
  // Holds the test until the prompter owns its bus name, before the first prompt is raised.
  ASSERT_TRUE(test::eventually([] {
    BusCall question = callToBus("NameHasOwner", {BusValue::string("org.gnome.keyring.SystemPrompter")});
    return BusConnection().callAndWait(question, Seconds(20)).expect("b")[0].asBoolean();
  }));
  // Locks first, then reads on another thread, since the read blocks until the prompt is settled.
  auto readLocked = [this] {
    keyring.lock();
    return std::async(std::launch::async, [this] { return store.copyMatching(item); });
  };

  auto answered = readLocked();
  // Selecting the whole field first makes the typed password replace anything already in it.
  display.press("gcr-prompter", {"ctrl+a", "p", "w", "Return"});
  EXPECT_EQ(answered.get().value(), Data("kept"));

  auto abandoned = readLocked();
  // The prompt must be visible before the keyring is killed; otherwise the read might fail before
  // it had begun to wait.
  EXPECT_TRUE(test::eventually([&] { return display.shows("gcr-prompter"); }));
  keyring.kill();
  EXPECT_EQ(abandoned.get(), std::unexpected(errSecNotAvailable));
}

TEST_F(SecretService, ServesSeveralThreadsAtOnce) {
  // The threads join when this vector goes, while the fixture still lives. Each uses its own
  // account, so a mixed-up reply shows as a wrong value.
  std::vector<std::jthread> threads;
  for (std::string account : {"a", "b", "c"}) {
    threads.emplace_back([this, account] {
      KeychainQuery own{.account = account, .service = "com.example.auth"};
      EXPECT_EQ(store.add(own, Data(account)), errSecSuccess);
      for (int round = 0; round < 30; ++round)
        EXPECT_EQ(store.copyMatching(own).value_or(Data()), Data(account));
    });
  }
}

}  // namespace
}  // namespace quorvo::platform
