#include "platform/bus/BusConnection.h"
#include "tests/sdk/agent/connection/AgentFixture.h"
#include "tests/support/agent/Impostor.h"

// Any program of the user may overhear the calls to the agent on the session bus and answer them first. Its
// answers are dropped, and each call takes the agent's.
namespace quorvo::test {
namespace {

using testing::Contains;
using testing::Not;

class AgentConnectionWithAnImpostor : public AgentFixture {
 protected:
  /// Starts a call, and gives what it ended in once it has.
  using Call = std::function<std::function<std::string()>()>;

  /// The impostor answers first: the agent holds the call until the impostor's answer has been dropped.
  std::string answerOf(const char* method, const std::string& forgery, const Call& call) {
    agent.script(method, R"({"hold": true})");
    impostor.forge(method, forgery);
    std::uint64_t strays = platform::BusConnection::strayReplies();
    const std::size_t earlier = agent.count(method);
    auto result = call();
    EXPECT_TRUE(eventually([&] { return platform::BusConnection::strayReplies() == strays + 1; })) << method;
    // The agent answers only the calls that it holds by then.
    EXPECT_TRUE(agentGets(method, earlier + 1)) << method;
    agent.release();
    return result();
  }

  Impostor impostor{"com.quorvo.ProvisioningService"};
};

TEST_F(AgentConnectionWithAnImpostor, TakesTheAgentsAnswersAndNotAThirdPeersThatCameFirst) {
  auto version = [this] {
    auto versions = std::make_shared<Results<SemanticVersion>>();
    manager->updateXPCAPIVersion(versions->on(managerQueue));
    return [versions] { return versions->at(0).versionString(); };
  };
  auto code = [this] {
    auto helper = manager->vendorAuthenticationHelper();
    auto codes = std::make_shared<Results<XPCResult<std::string>>>();
    helper->requestAuthorizationCode("client", codes->on(helper->dispatchWorker()));
    return [codes] { return codes->at(0).value_or(codesOf(codes->at(0))); };
  };
  auto customer = [this] {
    auto helper = manager->customerIdentityHelper();
    auto identities = std::make_shared<Results<XPCResult<QuorvoCustomerIdentity>>>();
    helper->fetchCustomerIdentity(identities->on(helper->dispatchWorker()));
    return [identities] {
      auto identity = identities->at(0);
      return identity ? identity->publicId + " " + identity->cid : codesOf(identity);
    };
  };

  EXPECT_EQ(answerOf("xpcAPIVersionWithCallback", R"({"reply": {"version": "1.0.0"}})", version), "3.4.0");
  EXPECT_EQ(answerOf("provideAuthCodeWithClientID", R"({"reply": {"code": "impostor-code"}})", code),
            "development-code");
  EXPECT_EQ(
      answerOf("fetchCustomerIdentityWithCallback",
               R"({"reply": {"identity": {"public_id": "other-public-id", "cid": "other-cid"}}})", customer),
      "development-public-id development-cid");
  for (const char* refusal :
       {"org.freedesktop.DBus.Error.NoReply", "org.freedesktop.DBus.Error.ServiceUnknown"})
    EXPECT_EQ(answerOf("provideAuthCodeWithClientID", fmt::format(R"({{"busError": "{}"}})", refusal), code),
              "development-code")
        << refusal;

  for (const char* line : {"Warning: XPC connection interrupted.", "Warning: XPC connection invalidated."})
    EXPECT_THAT(logger->lines(), Not(Contains(line)));
  EXPECT_TRUE(impostor.received().empty());
}

}  // namespace
}  // namespace quorvo::test
