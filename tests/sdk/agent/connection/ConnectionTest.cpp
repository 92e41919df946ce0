/*
 * Tests how the agent connection behaves when the agent or the bus dies, a reply is malformed, a
 * request is too large, or no connector is there. Each test puts the agent or bus in some state,
 * makes calls through the fixture, and compares the chain of error codes and the log. The codes
 * tell the cases apart: 4097 for an agent lost during a call, 4099 for a connection that cannot be
 * had, 4101 for a message that cannot be sent or understood. Usage events are tested apart, as
 * they also hold up the exit of the process.
 */
#include "platform/application/ExitHold.h"
#include "tests/sdk/agent/connection/AgentFixture.h"

namespace quorvo::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;
using testing::StartsWith;
using AgentConnection = AgentFixture;

constexpr char connecting[] = "Debug: Connecting to provisioning XPC service";
// An interrupted connection is used again once the agent is back, while an invalidated one has to
// be made anew, which logs the connecting line once more.
constexpr char interrupted[] = "Warning: XPC connection interrupted.";
constexpr char invalidated[] = "Warning: XPC connection invalidated.";
constexpr char provideCode[] = "provideAuthCodeWithClientID";

TEST_F(AgentConnection, IsMadeAnewUntilTheAgentIsThere) {
  agent.kill();
  EXPECT_EQ(updateVersion(), "2.0.0");
  // The version query falls back without an error line; the identity call below logs one, and
  // tries to connect again.
  EXPECT_THAT(newLines(), ElementsAre(connecting, invalidated));
  EXPECT_EQ(codesOf(fetchIdentity()), "1803 4099");
  EXPECT_THAT(newLines(), ElementsAre(connecting, invalidated, StartsWith("Error: ")));

  agent.start();
  EXPECT_EQ(updateVersion(), "3.4.0");
  EXPECT_EQ(codesOf(fetchIdentity()), "ok");
  // One line for two calls: the second uses the connection that the first made.
  EXPECT_THAT(newLines(), ElementsAre(connecting));
}

TEST_F(AgentConnection, OutlivesAnAgentKilledWithCallsInFlight) {
  updateVersion();
  agent.script(provideCode, R"({"hold": true})");
  auto helper = manager->vendorAuthenticationHelper();
  Results<XPCResult<std::string>> results;
  for (const char* client : {"one", "two"})
    helper->requestAuthorizationCode(client, results.on(helper->dispatchWorker()));
  // Both calls must have reached the agent before the kill, or they would not fail as calls in
  // flight.
  ASSERT_TRUE(agentGets(provideCode, 2));
  agent.kill();
  EXPECT_EQ(codesOf(results.at(0)), "1803 4097");
  EXPECT_EQ(codesOf(results.at(1)), "1803 4097");

  agent.start();
  EXPECT_EQ(requestCode(), "development-code");
  // The single connecting line comes from the version query at the start, so the call after the
  // restart went over the same connection.
  EXPECT_THAT(newLines(), ElementsAre(connecting, interrupted, StartsWith("Error: "), StartsWith("Error: ")));
  // The restart has not completed either call a second time.
  EXPECT_EQ(results.size(), 2);

  agent.kill();
  // The loss of an idle agent is noticed too, without a call to reveal it.
  EXPECT_TRUE(eventually([&] { return logger->lines().back() == interrupted; }));
}

TEST_F(AgentConnection, FailsWhileTheBusIsGoneAndRecovers) {
  updateVersion();
  agent.script(provideCode, R"({"hold": true})");
  auto helper = manager->vendorAuthenticationHelper();
  Results<XPCResult<std::string>> results;
  helper->requestAuthorizationCode("client", results.on(helper->dispatchWorker()));
  ASSERT_TRUE(agentGets(provideCode));
  bus.kill();
  // Losing the bus invalidates the connection, hence 4099 here and not the 4097 of a killed agent.
  EXPECT_EQ(codesOf(results.at(0)), "1803 4099");
  EXPECT_THAT(newLines(), Contains(invalidated).Times(1));
  EXPECT_EQ(codesOf(requestCode()), "1803 4099");

  // The agent is reached over the bus, so the bus has to come back first.
  bus.start();
  agent.start();
  EXPECT_EQ(requestCode(), "development-code");
  EXPECT_EQ(results.size(), 1);
}

TEST_F(AgentConnection, TakesAReplyOfTheWrongShapeForATransportError) {
  updateVersion();
  // The first three are bodies of the wrong signature, the next three have the right outline but a
  // value of the wrong type or an incomplete error, and the last is an error of the bus itself.
  for (const char* behaviour : {
           R"({"signature": "", "body": []})",
           R"({"signature": "s", "body": ["secret"]})",
           R"({"signature": "a{ss}", "body": [{"code": "secret"}]})",
           R"({"reply": {"code": 7}})",
           R"({"reply": {"code": "secret", "error": "text"}})",
           R"({"reply": {"error": {"domain": "d", "code": 1, "underlying": {"code": "1"}}}})",
           R"({"busError": "org.freedesktop.DBus.Error.UnknownMethod"})",
       }) {
    agent.script(provideCode, behaviour);
    EXPECT_EQ(codesOf(requestCode()), "1803 4101") << behaviour;
  }
  // Text on the bus must be UTF-8, so here it is the request that fails, with the same code as a
  // bad reply.
  EXPECT_EQ(codesOf(requestCode("not \xff UTF-8")), "1803 4101");
  // None of these failures cost the connection, and none of the rejected content reached the log.
  EXPECT_THAT(logger->lines(), Contains(connecting).Times(1));
  EXPECT_THAT(logger->lines(), Not(Contains(testing::HasSubstr("secret"))));
}

TEST_F(AgentConnection, HasAProxyOnlyWhileConnected) {
  auto unexpected = [](const AnyError&) { ADD_FAILURE(); };
  EXPECT_FALSE(connector->remoteObjectProxy(unexpected));
  connector->connect([] {});
  // Shared with the callback, which might still run after the test has given up waiting.
  auto isConnected = std::make_shared<std::atomic<bool>>();
  connector->remoteObjectProxy(unexpected)->checkConnectionWithCallback([=](bool answer) {
    *isConnected = answer;
  });
  EXPECT_TRUE(eventually([&] { return isConnected->load(); }));
  // Runs on the connector's own queue, and waits, so that the call below surely finds no
  // connection.
  connector->dispatchWorker().sync([&] { connector->disconnect([] {}); });

  auto helper = makeHelper<Manager::ReportingHelper>();
  helper->setConnector(connector);
  // A connector without a connection gives 1802 beneath; a helper with no connector at all gives
  // 1801.
  EXPECT_EQ(
      codesOf(resultOf<void>(helper, &Manager::ReportingHelper::reportUsageEvent, UsageEventKind::signIn)),
      "1803 1802");
}

TEST_F(AgentConnection, HelpersWithoutAConnectorFailEachInItsWay) {
  for (const auto& helper : manager->helpers()) helper->setConnector(nullptr);
  EXPECT_EQ(updateVersion(), "2.0.0");
  // The fallback version is too low for the gated calls, which would fail with 1809 before they
  // ever missed the connector.
  manager->setXPCAPIVersion("3.4.0");
  EXPECT_EQ(codesOf(requestCode()), "1801");
  EXPECT_EQ(codesOf(fetchIdentity()), "1801");
  EXPECT_EQ(codesOf(showReleaseNotes()), "1803 1801");
  EXPECT_EQ(codesOf(askForEmail()), "1803 1801");
  EXPECT_THAT(logger->lines().back(),
              StartsWith("Error: Failed to fetch email sharing permission status - error: XPCError(code: "));
}

TEST_F(AgentConnection, UsageEventsHoldUpTheExitAndArriveInOrder) {
  constexpr const char* texts[] = {"sign-in", "sign-out", "user-interaction"};
  // With the bus frozen no event can get through, so the hold on the exit has to last while the
  // events pile up.
  bus.freeze();
  // Numbers that stand for no known event are dropped: nothing is sent, and the completion is not
  // called.
  for (std::int64_t number : {3, -1})
    manager->reportUsageEvent(QuorvoUsageEvent{number}, [](const XPCResult<>&) { ADD_FAILURE(); });
  std::vector<std::string> expected;
  for (std::int64_t index = 0; index < 3000; ++index) {
    // Gives a fixed but irregular sequence of 0, 1 and 2, so that swapped events would show. For
    // example, 3 gives 9 / 7 % 3 = 1 and 4 gives 16 / 7 % 3 = 2.
    std::int64_t number = index * index / 7 % 3;
    manager->reportUsageEvent(QuorvoUsageEvent{number}, [](const XPCResult<>&) {});
    // A wait of no length reports that something still holds the exit.
    ASSERT_FALSE(platform::ExitHold::awaitAll(0s));
    expected.push_back(fmt::format(R"(reportUsageEvent {{"event":"{}"}})", texts[number]));
  }
  bus.thaw();
  EXPECT_TRUE(platform::ExitHold::awaitAll(20s));
  ASSERT_TRUE(agentGets("reportUsageEvent", expected.size()));
  EXPECT_EQ(agent.calls(), expected);
}

TEST_F(AgentConnection, AUsageEventThatBouncesCompletesTwice) {
  agent.kill();
  // The first round has a bus but no agent on it, the second has neither.
  for (bool hasBus : {true, false}) {
    if (!hasBus) bus.kill();
    Results<XPCResult<>> results;
    manager->reportUsageEvent(QuorvoUsageEvent::signOut,
                              results.on(manager->reportingHelper()->dispatchWorker()));
    // The first completion reports success before the fate of the event is known; the second
    // brings the failure. The hold on the exit must end in this case as well.
    EXPECT_EQ(codesOf(results.at(0)), "ok");
    EXPECT_EQ(codesOf(results.at(1)), "1803 1803 4099");
    EXPECT_TRUE(platform::ExitHold::awaitAll(20s));
  }
}

/// The agent on a bus daemon configured without limits, which carries the least of any bus.
class AgentConnectionOnAStockBus : public AgentFixture {
 protected:
  AgentConnectionOnAStockBus() : AgentFixture(PrivateBus::Limits::daemon) {}
};

TEST_F(AgentConnectionOnAStockBus, FailsARequestTooLargeForTheBusAloneAndSaysWhy) {
  updateVersion();
  auto helper = manager->vendorAuthenticationHelper();
  Results<XPCResult<std::string>> results;
  for (const std::string& client : {std::string(64UZ * 1024 * 1024, 'c'), std::string("client")})
    helper->requestAuthorizationCode(client, results.on(helper->dispatchWorker()));
  std::vector<XPCResult<std::string>> both = {results.at(0), results.at(1)};
  // The two answers may come in either order. Sorting by success puts the failure first, as false
  // sorts before true.
  std::ranges::sort(both, {}, [](const XPCResult<std::string>& result) { return result.has_value(); });

  ASSERT_EQ(codesOf(both[0]), "1803 4101");
  EXPECT_THAT((*both[0].error().underlyingError())
                  ->userInfoValue<std::string>(platform::NSLocalizedFailureReasonErrorKey),
              Optional(HasSubstr("too large for the session bus")));
  EXPECT_EQ(both[1], "development-code");
  EXPECT_EQ(requestCode(), "development-code");
  // The two small requests; the large one never reached the agent.
  EXPECT_EQ(agent.count(provideCode), 2);
  for (const char* line : {interrupted, invalidated})
    EXPECT_THAT(logger->lines(), testing::Not(Contains(line)));
}

}  // namespace
}  // namespace quorvo::test
