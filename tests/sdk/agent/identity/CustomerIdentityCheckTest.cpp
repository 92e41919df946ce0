#include <gmock/gmock.h>

#include "sdk/agent/QuorvoCustomerIdentity.h"
#include "sdk/agent/identity/CustomerIdentityChecker.h"
#include "sdk/agent/identity/CustomerIdentityKeychainStorage.h"
#include "sdk/agent/keychain/VendorTokenKeychainAdapter.h"
#include "tests/support/common/MainBundle.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/connector/RecordingAILogger.h"
#include "tests/support/keyring/Keyring.h"

namespace quorvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Storage = CustomerIdentityKeychainStorage<QuorvoCustomerIdentity>;

constexpr char tokenKey[] = "vendor_access_token";
constexpr char changed[] = "Info: Customer identity changed, invalidating vendor token.";

/// A provider whose token is in the keyring alone.
struct StoredToken : VendorTokenProviderProtocol {
  explicit StoredToken(std::shared_ptr<QuorvoAILoggerProtocol> logger) : store(std::move(logger)) {}

  Task<> invalidateToken() override {
    if (isStuck) throw platform::Error("test", 1, {{platform::NSLocalizedDescriptionKey, "Stuck."}});
    store.removeData(tokenKey);
    co_return;
  }
  MOCK_METHOD(Task<std::string>, getValidAccessToken, (), (override));
  MOCK_METHOD(Task<>, forceRefresh, (), (override));
  MOCK_METHOD(void, set, (const AuthConfiguration&), (override));

  VendorTokenKeychainAdapter store;
  bool isStuck = false;
};

class CustomerIdentityCheck : public testing::Test {
 protected:
  /// The lines logged by a check that begins with a token in the store. Each check lets the stored token
  /// pass.
  std::vector<std::string> check(std::string publicId, std::string cid) {
    auto earlier = std::ssize(logger->lines());
    token->store.setData(Data("token"), tokenKey);
    gate->hold();
    test::runMainLoop(checker.check({std::move(publicId), std::move(cid)}));
    EXPECT_FALSE(gate->isHeld());
    std::vector<std::string> lines = logger->lines();
    return {lines.begin() + earlier, lines.end()};
  }

  std::optional<std::string> storedIdentity(const std::string& prefix = "") {
    return keyring.lookup(prefix + "quorvo-customer-identity", "customer_identity");
  }

  test::PrivateBus bus;
  test::Keyring keyring{bus};
  std::shared_ptr<test::RecordingAILogger> logger = std::make_shared<test::RecordingAILogger>();
  std::shared_ptr<StoredToken> token = std::make_shared<StoredToken>(logger);
  std::shared_ptr<StoredTokenGate> gate = std::make_shared<StoredTokenGate>();
  CustomerIdentityChecker<Storage> checker{std::make_shared<Storage>(logger), token, logger, gate};
};

TEST_F(CustomerIdentityCheck, KeepsTheTokenOnlyForTheSameCustomer) {
  EXPECT_THAT(check("p1", "c1"), ElementsAre(changed));
  EXPECT_EQ(token->store.data(tokenKey), std::nullopt);
  EXPECT_EQ(storedIdentity(), R"({"public_id":"p1","cid":"c1"})");

  EXPECT_THAT(check("p1", "c1"), IsEmpty());
  EXPECT_EQ(token->store.data(tokenKey), Data("token"));
  EXPECT_EQ(keyring.lookup("quorvo-auth", tokenKey), "token");

  EXPECT_THAT(check("p1", "c2"), ElementsAre(changed));
  EXPECT_EQ(keyring.lookup("quorvo-auth", tokenKey), std::nullopt);
  EXPECT_EQ(storedIdentity(), R"({"public_id":"p1","cid":"c2"})");
}

TEST_F(CustomerIdentityCheck, TakesADamagedItemForAFirstRun) {
  keyring.store("quorvo-customer-identity", "customer_identity", R"({"public_id":7})");
  EXPECT_THAT(
      check("p1", "c1"),
      ElementsAre(StartsWith("Warning: [CustomerIdentityStorage] Failed to decode identity: "), changed));
  EXPECT_EQ(storedIdentity(), R"({"public_id":"p1","cid":"c1"})");
}

TEST_F(CustomerIdentityCheck, TriesAFailedInvalidationAgainWhoeverComesNext) {
  for (const char* next : {"new", "previous"}) {
    check("previous", "c");
    token->isStuck = true;
    EXPECT_THAT(check("new", "c"),
                ElementsAre(changed, "Warning: Failed to invalidate vendor token: Stuck."));

    token->isStuck = false;
    EXPECT_THAT(check(next, "c"), ElementsAre(changed)) << next;
    EXPECT_EQ(token->store.data(tokenKey), std::nullopt) << next;
  }
}

TEST_F(CustomerIdentityCheck, OnlyWarnsWithoutAKeyring) {
  bus.kill();
  EXPECT_THAT(
      check("p1", "c1"),
      ElementsAre("Warning: [VendorTokenKeychainAdapter] setData failed: No keychain is available.", changed,
                  "Warning: [VendorTokenKeychainAdapter] removeData failed: No keychain is available.",
                  "Warning: Failed to invalidate vendor token: No keychain is available.",
                  "Warning: [CustomerIdentityStorage] saveIdentity failed: No keychain is available."));
}

TEST_F(CustomerIdentityCheck, NamesItsItemsAfterTheHostApplication) {
  test::MainBundle bundle(R"({"CFBundleIdentifier":"com.tarvenix.app"})");

  check("p1", "c1");
  check("p1", "c1");
  EXPECT_TRUE(storedIdentity("com.tarvenix.app."));
  EXPECT_EQ(keyring.lookup("com.tarvenix.app.quorvo-auth", tokenKey), "token");
}

}  // namespace
}  // namespace quorvo
