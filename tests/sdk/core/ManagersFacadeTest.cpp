#include <gmock/gmock.h>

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

}  // namespace
}  // namespace quorvo
