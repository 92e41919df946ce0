#include <gmock/gmock.h>

#include <deque>

#include "sdk/agent/keychain/Keychain.h"
#include "sdk/foundation/Errors.h"
#include "sdk/foundation/logging/QuorvoLogger.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace platform;
using Texts = std::vector<std::string>;

/// Answers each call with the next status.
struct ScriptedStore : KeychainStore {
  explicit ScriptedStore(std::deque<OSStatus> script) : statuses(std::move(script)) {}

  std::expected<std::optional<Data>, OSStatus> copyMatching(const KeychainQuery& query) override {
    if (OSStatus status = answer("read", query)) return std::unexpected(status);
    return std::nullopt;
  }
  OSStatus add(const KeychainQuery& query, const Data&) override { return answer("add", query); }
  OSStatus update(const KeychainQuery& query, const Data&) override { return answer("update", query); }
  OSStatus remove(const KeychainQuery& query) override { return answer("remove", query); }

  OSStatus answer(std::string call, const KeychainQuery& query) {
    calls.push_back(std::move(call));
    queries.push_back(query);
    return statuses.at(calls.size() - 1);
  }

  std::deque<OSStatus> statuses;
  Texts calls;
  std::vector<KeychainQuery> queries;
};

const Keychain::Item item{
    .account = "a", .service = "s", .accessGroup = "team", .synchronizable = false, .accessibility = "cku"};

TEST(Keychain, WritesByAddingThenUpdatingThenReplacing) {
  struct Case {
    std::deque<OSStatus> statuses;
    Texts calls;
    OSStatus result;
  };
  for (const auto& [statuses, calls, result] : std::vector<Case>{
           {{0}, {"add"}, 0},
           {{-36}, {"add"}, -36},
           {{-25299, 0}, {"add", "update"}, 0},
           {{-25299, -36, -25300}, {"add", "update", "remove"}, -25300},
           {{-25299, -36, 0, 0}, {"add", "update", "remove", "add"}, 0},
           {{-25299, -36, 0, -25299}, {"add", "update", "remove", "add"}, -25299},
       }) {
    ScriptedStore store(statuses);
    auto written = Keychain::write(Data("secret"), item, store);
    EXPECT_EQ(written ? 0 : written.error().errorCode(), result);
    ASSERT_EQ(store.calls, calls);
    for (std::size_t index = 0; index < calls.size(); ++index)
      EXPECT_EQ(store.queries[index], (calls[index] == "remove" ? KeychainQuery{"a", "s"} : item));
  }
}

TEST(Keychain, TurnsStatusesIntoErrors) {
  using Error = Keychain::Error;
  for (auto [status, expected, code, text] : {
           std::tuple{0, Error::itemIncorrectType(), 1201, "Wrond secret data type."},
           {-25300, Error::itemNotFound(), -25300, "Item not found."},
           {-34018, Error::missingEntitlement("team"), -34018,
            "Missing shared keychain entitlemen with group: `team`."},
           {-25291, Error::securityError(-25291), -25291, "No keychain is available."},
       }) {
    ScriptedStore store({status});
    Error error = Keychain::read(item, store).error();
    EXPECT_EQ(error, expected);
    EXPECT_EQ(error.errorDomain(), ".keychain");
    EXPECT_EQ(error.errorCode(), code);
    EXPECT_EQ(error.localizedDescription(), text);
    EXPECT_EQ(error.userInfoValue<AnyError>(NSUnderlyingErrorKey),
              status ? std::optional<AnyError>(makeOSStatusError(status)) : std::nullopt);
  }
  EXPECT_NE(Error::securityError(-25300), Error::itemNotFound());
  EXPECT_NE(Error::missingEntitlement(""), Error::missingEntitlement("team"));
}

TEST(Keychain, LogsEveryStatusAndDeletesAMissingItemWithoutFailing) {
  auto lines = std::make_shared<Texts>();
  QuorvoLogger::shared()->setOutputLevel(QuorvoLogLevel::debug);
  QuorvoLogger::shared()->setLogHandle([lines](const std::string& line, auto) { lines->push_back(line); });

  ScriptedStore store({-25299, -36, 0, 0, -128, -25300});
  EXPECT_TRUE(Keychain::write(Data("secret"), item, store));
  EXPECT_FALSE(Keychain::read(item, store));
  EXPECT_TRUE(Keychain::delete_(item, store));

  ASSERT_TRUE(test::eventually([&] { return lines->size() == 6; }));
  using testing::EndsWith;
  EXPECT_THAT(*lines, testing::ElementsAre(EndsWith("writing data, initial add item status: -25299"),
                                           EndsWith("writing data, update item status: -36"),
                                           EndsWith("writing data, delete item status: 0"),
                                           EndsWith("writing data, second add item status: 0"),
                                           EndsWith("fetching item status: -128"),
                                           EndsWith("removing data status: -25300")));
  QuorvoLogger::shared()->setLogHandle(nullptr);
}

}  // namespace
}  // namespace quorvo
