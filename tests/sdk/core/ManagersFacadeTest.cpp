#include <gmock/gmock.h>

#include <algorithm>

#include "sdk/core/facade/CompositionRoot.h"
#include "tests/support/agent/DevelopmentAgent.h"
#include "tests/support/bus/PrivateBus.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

using testing::Contains;
using testing::StartsWith;

class Facade : public testing::Test {
 protected:
  test::PrivateBus bus;
  std::shared_ptr<test::RecordingLogger> logger = std::make_shared<test::RecordingLogger>();
  std::shared_ptr<FacadeProtocol> facade =
      makeManagersFacade(logger, std::make_shared<platform::UserDefaults>(""));
};

TEST_F(Facade, AsksForTheIdentityOnceItHasTheVersionAndWaitsForNeither) {
  test::DevelopmentAgent agent;
  agent.script("xpcAPIVersionWithCallback", R"({"hold": true})");
  QuorvoConfiguration first("first");
  facade->start(first);
  facade->start(QuorvoConfiguration("second"));
  EXPECT_EQ(facade->configuration(), first);

  ASSERT_TRUE(test::eventually([&] { return agent.count("xpcAPIVersionWithCallback") == 1; }));
  facade->reportUsageEvent(QuorvoUsageEvent::signIn);
  ASSERT_TRUE(test::eventually([&] { return agent.count("reportUsageEvent") == 1; }));
  EXPECT_EQ(agent.count("fetchCustomerIdentityWithCallback"), 0);

  agent.release();
  EXPECT_TRUE(test::eventually([&] { return agent.count("fetchCustomerIdentityWithCallback") == 1; }));
  EXPECT_EQ(agent.count("xpcAPIVersionWithCallback"), 1);
}

TEST_F(Facade, WarnsWhenThereIsNoAgentToAskForTheIdentity) {
  facade->start(QuorvoConfiguration::default_());
  EXPECT_TRUE(test::eventually([&] {
    return testing::Value(logger->lines(),
                          Contains(StartsWith("Warning: Failed to request customer identity: ")));
  }));
}

TEST_F(Facade, HandsEachRequestToItsHelper) {
  test::DevelopmentAgent agent;
  agent.script("shouldShowReleaseNotesForAppWithCallback", R"({"reply": {"shouldShow": false}})");
  facade->start(QuorvoConfiguration::default_());
  const std::pair<void (FacadeProtocol::*)(), const char*> rows[] = {
      {&FacadeProtocol::showReleaseNotesWindowIfNeeded, "shouldShowReleaseNotesForAppWithCallback"},
      {&FacadeProtocol::showReleaseNotesWindow, "showReleaseNotesForAppWithCallback"},
      {&FacadeProtocol::askUserToShareEmail, "showEmailSharingRequestForAppWithCallback"},
  };
  for (auto [request, method] : rows) {
    EXPECT_EQ(agent.count(method), 0);
    std::invoke(request, facade);
    EXPECT_TRUE(test::eventually([&] { return agent.count(method) == 1; })) << method;
  }
}

TEST_F(Facade, GivesEachComponentTheCategoryOfItsOwn) {
  test::DevelopmentAgent agent;
  const char* refusal = R"({"reply": {"error": {"domain": "agent", "code": 1}}})";
  for (const char* method : {"provideAuthCodeWithClientID", "shouldShowReleaseNotesForAppWithCallback"})
    agent.script(method, refusal);
  agent.script("fetchCustomerIdentityWithCallback", R"({"reply": {}})");
  facade->start(QuorvoConfiguration::default_());
  facade->requestAuthorizationCode("client", [](const XPCResult<std::string>&) {});
  facade->showReleaseNotesWindowIfNeeded();
  facade->askUserToShareEmail();

  struct Row {
    std::optional<std::string> category, subcategory;
    std::string_view start;
  };
  const Row rows[] = {
      {"Manager", "", "Migrating from `1.6.6` to `2.0.1`"},
      {"Manager", "Configuration", "Configuration was set"},
      {std::nullopt, std::nullopt, "Framework version: 5.3.6 (41)."},
      {"Connector", "XPCConnection", "Connecting to provisioning XPC service"},
      {"XPC", "VendorAuthentication", "Error Domain=.xpc Code=1804 "},
      {"XPC", "ReleaseNotes", "XPCError(code: serviceRespondedWithError, "},
      {"XPC", "EmailSharing", "[c***r@q***e] Is permited to ask for email sharing: true."},
      {"XPC", "CustomerIdentity", "Error Domain=.xpc Code=1812 "},
      {std::nullopt, std::nullopt, "Failed to request customer identity: An unknown error happened."},
  };
  auto nameOf = [](const std::string* name) { return name ? std::optional(*name) : std::nullopt; };
  auto isLogged = [&](const Row& row) {
    return std::ranges::any_of(logger->records(), [&](const LogDetails& record) {
      return nameOf(record.userInfo.category()) == row.category &&
             nameOf(record.userInfo.subcategory()) == row.subcategory &&
             record.message.starts_with(row.start);
    });
  };
  for (const Row& row : rows) EXPECT_TRUE(test::eventually([&] { return isLogged(row); })) << row.start;
}

}  // namespace
}  // namespace quorvo
