/*
 * Tests what each helper sends to the agent and how it reads the answer, including version gates,
 * error mapping and log lines. Most tests script the agent's reply to one method, call the helper
 * through the fixture, and check the result, the calls received and the new log lines. Calls for
 * codes, release notes and email sharing depend on the version the manager has learned, so their
 * tests run updateVersion first. A few tests go through the adapter and the provider built on the
 * helpers, and the last checks the logging completion alone.
 */
#include "platform/application/Application.h"
#include "sdk/agent/VendorAuthCodeProviderAdapter.h"
#include "sdk/agent/XPCRecoveryURLsProvider.h"
#include "sdk/agent/connection/XPCServerProxy.h"
#include "sdk/agent/helpers/Completions.h"
#include "tests/sdk/agent/connection/AgentFixture.h"
#include "tests/support/connector/RecordingAILogger.h"

namespace quorvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using AgentHelpers = AgentFixture;
using Response = QuorvoEmailSharingResponse;

constexpr char askVersion[] = "xpcAPIVersionWithCallback";
constexpr char provideCode[] = "provideAuthCodeWithClientID";
constexpr char askNotes[] = "shouldShowReleaseNotesForAppWithCallback";
constexpr char showNotes[] = "showReleaseNotesForAppWithCallback";
constexpr char askPermission[] = "fetchAskingPermissionStatus";
constexpr char showEmailRequest[] = "showEmailSharingRequestForAppWithCallback";
// A fragment of keys, not a whole object: it goes inside the braces that reply adds, alone or
// after other keys.
constexpr char agentError[] = R"("error": {"domain": "agent", "code": -412000})";

// Doubled braces come out as single ones, so the keys "code": "" become {"reply": {"code": ""}}.
std::string reply(std::string_view keys) { return fmt::format(R"({{"reply": {{{}}}}})", keys); }

TEST_F(AgentHelpers, TheAgentsVersionDecidesWhatIsSent) {
  // No version has been asked for yet, so the refusal names 0.0.0 as the current version beside
  // the 2.9.8 that is needed.
  EXPECT_EQ(requestCode().error(), XPCError(XPCError::ErrorCode::unsupportedXPCServiceVersion,
                                            typeid(XPCServerConnectionChecker), {}, {}, "0.0.0", "2.9.8"));
  struct Case {
    std::string keys, version, code, prompts;
  };
  // A reply without a version counts as 0.0.0, an error or a version of the wrong type as 2.0.0.
  // Codes need 2.9.8 and both prompts need 3.2.1. A beta ranks below its release, so 2.9.8b1 is
  // refused a code and 3.2.1b4 is refused the prompts.
  for (const Case& row : std::vector<Case>{{"", "0.0.0", "1809", "1809"},
                                           {agentError, "2.0.0", "1809", "1809"},
                                           {R"("version": 3)", "2.0.0", "1809", "1809"},
                                           {R"("version": "2.9.8b1")", "2.9.8b1", "1809", "1809"},
                                           {R"("version": "2.9.8")", "2.9.8", "ok", "1809"},
                                           {R"("version": "3.2.1b4")", "3.2.1b4", "ok", "1809"},
                                           {R"("version": "3.2.1")", "3.2.1", "ok", "ok"}}) {
    SCOPED_TRACE(row.keys);
    agent.script(askVersion, reply(row.keys));
    EXPECT_EQ(updateVersion(), row.version);
    EXPECT_EQ(codesOf(requestCode()), row.code);
    EXPECT_EQ(codesOf(showReleaseNotes()), row.prompts);
    EXPECT_EQ(codesOf(askForEmail()), row.prompts);
  }
  // Three rows reach 2.9.8 and one reaches 3.2.1; a refused call is never sent.
  EXPECT_EQ(agent.count(provideCode), 3);
  EXPECT_EQ(agent.count(askNotes), 1);
  EXPECT_EQ(agent.count(showEmailRequest), 1);
}

TEST_F(AgentHelpers, GatedCallsWaitForAVersionThatIsOnItsWay) {
  // The agent keeps this answer back until it is released. Version 3.0 lies between the two
  // limits, so the code will be given and both prompts refused.
  agent.script(askVersion, R"({"hold": true, "reply": {"version": "3.0"}})");
  manager->updateXPCAPIVersion([](SemanticVersion) {});
  Results<XPCResult<std::string>> code;
  Results<XPCResult<>> notes;
  Results<XPCResult<Response>> email;
  auto codeHelper = manager->vendorAuthenticationHelper();
  auto notesHelper = manager->releaseNotesHelper();
  auto emailHelper = manager->emailSharingHelper();
  codeHelper->requestAuthorizationCode("client", code.on(codeHelper->dispatchWorker()));
  notesHelper->showReleaseNotesIfNeeded(ShowReleaseNotes::undefined, notes.on(notesHelper->dispatchWorker()));
  emailHelper->askUserToShareEmail(email.on(emailHelper->dispatchWorker()));

  ASSERT_TRUE(agentGets(askVersion));
  // The question of permission goes out before the version is known; the request to show the
  // window has to wait for it.
  ASSERT_TRUE(agentGets(askPermission));
  // Fetching the identity is not gated. Its round trip also gives the three waiting calls time to
  // finish, which they must not do yet.
  EXPECT_EQ(codesOf(fetchIdentity()), "ok");
  EXPECT_EQ(code.size() + notes.size() + email.size(), 0);
  agent.release();
  EXPECT_EQ(code.at(0), "development-code");
  // Both must have failed before the loop may take their errors.
  ASSERT_EQ(codesOf(notes.at(0)) + " " + codesOf(email.at(0)), "1809 1809");
  for (const XPCError& refusal : {notes.at(0).error(), email.at(0).error()})
    EXPECT_EQ(refusal.currentXPCAPIVersion(), SemanticVersion("3.0.0"));
  EXPECT_EQ(agent.count(showEmailRequest), 0);
}

TEST_F(AgentHelpers, AuthorizationCodes) {
  updateVersion();
  // Discards the line about connecting, so that the checks below see what the requests themselves
  // log.
  newLines();
  // An empty client ID is sent as it is, and an empty code in the reply is a success.
  EXPECT_EQ(requestCode(""), "development-code");
  EXPECT_EQ(agent.calls().back(),
            R"(provideAuthCodeWithClientID {"clientID":"","scope":["application.access"]})");
  agent.script(provideCode, reply(R"("code": "")"));
  EXPECT_EQ(requestCode(), "");
  EXPECT_THAT(newLines(), IsEmpty());

  // A reply with neither a code nor an error is a failure of its own, not an empty code.
  agent.script(provideCode, reply(""));
  EXPECT_EQ(requestCode().error(), XPCError(XPCError::ErrorCode::unknown, typeid(XPCServerProxy)));

  // When a reply holds both a code and an error, the error wins and the code is dropped. The
  // nested error must arrive with its texts and the error beneath it.
  agent.script(provideCode, reply(R"("code": "secret", "error": {"domain": "agent", "code": -412003,
      "description": "D", "failureReason": "F", "recoverySuggestion": "R",
      "underlying": {"domain": "u", "code": 5}})"));
  platform::Error sent("agent", -412003,
                       {{platform::NSLocalizedDescriptionKey, "D"},
                        {platform::NSLocalizedFailureReasonErrorKey, "F"},
                        {platform::NSLocalizedRecoverySuggestionErrorKey, "R"},
                        {platform::NSUnderlyingErrorKey, AnyError(platform::Error("u", 5))}});
  newLines();
  XPCError error = requestCode().error();
  // The agent's code -412003 maps to the general remote code, whereas -412000 in the adapter's
  // test maps to derivedError.
  EXPECT_EQ(error, XPCError(XPCError::ErrorCode::serviceRespondedWithError,
                            typeid(XPCServerVendorAuthentication), XPCError::RemoteErrorCode::general, sent));
  EXPECT_THAT(newLines(), ElementsAre("Error: " + platform::Error(error).description()));
}

TEST_F(AgentHelpers, TheAdapterGivesTheCodeOrThrowsWithoutLoggingIt) {
  auto aiLogger = std::make_shared<RecordingAILogger>();
  VendorAuthCodeProviderAdapter adapter(manager->vendorAuthenticationHelper(), aiLogger);

  updateVersion();
  // The fetch is asynchronous, so the main loop has to run until it is done.
  EXPECT_EQ(runMainLoop(adapter.fetchAuthorizationCode("id")), "development-code");
  agent.script(provideCode, reply(agentError));
  EXPECT_EQ(failureOf<XPCError>(adapter.fetchAuthorizationCode("id")).remoteErrorCode(),
            XPCError::RemoteErrorCode::derivedError);

  const char* request = "Debug: [VendorAuthCodeProvider] Requesting authorization code via XPC, clientID=id";
  // The exact lines show that the client ID is logged but the code itself is not.
  EXPECT_THAT(
      aiLogger->lines(),
      ElementsAre(request, "Debug: [VendorAuthCodeProvider] Received authorization code via XPC", request,
                  "Warning: [VendorAuthCodeProvider] XPC authorization code request failed: "
                  "XPC service returned an error."));
}

TEST_F(AgentHelpers, ReleaseNotesAreShownOnlyWhenDueOrDemanded) {
  // Nothing is logged, not even a connection being made: this decision never leaves the process.
  EXPECT_EQ(codesOf(showReleaseNotes(ShowReleaseNotes::doNotShow)), "ok");
  EXPECT_THAT(newLines(), IsEmpty());
  // A demand to show the notes needs no version and does not ask whether they are due.
  EXPECT_EQ(codesOf(showReleaseNotes(ShowReleaseNotes::show)), "ok");
  EXPECT_THAT(agent.calls(), ElementsAre(StartsWith(showNotes)));

  updateVersion();
  EXPECT_EQ(codesOf(showReleaseNotes()), "ok");
  // Without the key the notes count as not due: the call succeeds and shows nothing.
  agent.script(askNotes, reply(""));
  EXPECT_EQ(codesOf(showReleaseNotes()), "ok");
  newLines();
  // The error outweighs the "shouldShow" beside it.
  agent.script(askNotes, reply(std::string(R"("shouldShow": true, )") + agentError));
  EXPECT_EQ(codesOf(showReleaseNotes()), "1804 -412000");
  EXPECT_THAT(newLines(), ElementsAre(StartsWith("Error: XPCError(code: serviceRespondedWithError, ")));
  // One for the demand and one for the notes that were due.
  EXPECT_EQ(agent.count(showNotes), 2);
}

TEST_F(AgentHelpers, ActivationRepeatsAShowRequestUntilTheAgentAnswersIt) {
  // The identity's round trip passes whatever the activation has set off.
  auto requestsAfterActivation = [&] {
    platform::Application::becomeActive();
    // Waits for what the activation has queued there, so that its requests go out ahead of the
    // identity's.
    xpcQueue()->sync([] {});
    EXPECT_EQ(codesOf(fetchIdentity()), "ok");
    return agent.count(showNotes);
  };
  auto helper = manager->releaseNotesHelper();
  Results<XPCResult<>> results;
  // The show request stays unanswered, and so each activation sends it once more.
  agent.script(showNotes, R"({"hold": true})");
  helper->showReleaseNotesIfNeeded(ShowReleaseNotes::show, results.on(helper->dispatchWorker()));
  ASSERT_TRUE(agentGets(showNotes));
  EXPECT_EQ(requestsAfterActivation(), 2);
  EXPECT_EQ(requestsAfterActivation(), 3);

  agent.kill();
  // Losing the agent completes the call with an error but is no answer, so the request stays due
  // for the next activation.
  EXPECT_EQ(codesOf(results.at(0)), "1803 1803 4097");
  agent.start();
  agent.script(showNotes, reply(agentError));
  // The restarted agent counts from zero. It receives the repeated request and answers it, and
  // even an error settles the matter, so the second activation adds nothing.
  EXPECT_EQ(requestsAfterActivation(), 1);
  EXPECT_EQ(requestsAfterActivation(), 1);
}

TEST_F(AgentHelpers, EmailSharingMapsTheAnswer) {
  updateVersion();
  newLines();
  EXPECT_EQ(askForEmail(), Response::madeChoice);
  EXPECT_THAT(newLines(), ElementsAre("Info: [c***r@q***e] Is permited to ask for email sharing: true.",
                                      "Info: Asking to show an email sharing window...",
                                      "Info: Fetched email sharing response - Customer made a choice."));
  // Numbers without a meaning and a missing key both become undefined, not an error.
  for (auto [keys, response] : {std::pair{R"("response": 0)", Response::madeChoice},
                                {R"("response": 2)", Response::askLater},
                                {R"("response": 3)", Response::undefined},
                                {R"("response": -1)", Response::undefined},
                                {"", Response::undefined}}) {
    agent.script(showEmailRequest, reply(keys));
    EXPECT_EQ(askForEmail(), response) << keys;
  }
  // An error in the reply wins over the response beside it.
  agent.script(showEmailRequest, reply(std::string(R"("response": 1, )") + agentError));
  EXPECT_EQ(codesOf(askForEmail()), "1804 -412000");
  EXPECT_THAT(newLines().back(),
              StartsWith("Error: Failed to get email sharing response - error: XPCError("));
}

TEST_F(AgentHelpers, EmailSharingWithoutPermissionShowsNothingAndMasksTheAddress) {
  updateVersion();
  newLines();
  // Each part around an @ keeps its first and last character with three asterisks between, and
  // empty parts vanish: "a@@b" becomes "a***a@b***b" and "@" becomes nothing. The last row shows
  // that characters are taken as the reader sees them, so a letter with its combining accent and a
  // flag of two code points stay whole.
  for (auto [keys, masked] : {std::pair<const char*, const char*>{"", "no email"},
                              {R"("email": "mailbox")", "m***x"},
                              {R"("email": "a@@b")", "a***a@b***b"},
                              {R"("email": "@")", ""},
                              {"\"email\": \"e\u0301mil🇳🇴\"", "e\u0301***🇳🇴"}}) {
    agent.script(askPermission, reply(keys));
    // These replies carry no permission, which counts as a refusal. The caller then gets the same
    // answer as after a choice, and no window is requested.
    EXPECT_EQ(askForEmail(), Response::madeChoice);
    EXPECT_THAT(
        newLines(),
        ElementsAre(fmt::format("Info: [{}] Is permited to ask for email sharing: false.", masked),
                    "Info: Email sharing request is not allowed - no need to present email sharing window."));
  }
  EXPECT_EQ(agent.count(showEmailRequest), 0);
}

TEST_F(AgentHelpers, AnIdentityNeedsBothTexts) {
  constexpr char method[] = "fetchCustomerIdentityWithCallback";
  // The key that the identity does not know is ignored.
  std::string whole = R"("identity": {"public_id": "p", "cid": "c", "extra": 1})";
  agent.script(method, reply(whole));
  EXPECT_EQ(fetchIdentity(), (QuorvoCustomerIdentity{"p", "c"}));
  // A missing identity, a missing text and a text of the wrong type all give 1812, while an error
  // from the agent wins even over a whole identity.
  for (auto [keys, codes] : {std::pair<std::string, std::string>{"", "1812"},
                             {R"("identity": {"public_id": "p"})", "1812"},
                             {R"("identity": {"public_id": 1, "cid": "c"})", "1812"},
                             {whole + ", " + agentError, "1804 -412000"}}) {
    agent.script(method, reply(keys));
    EXPECT_EQ(codesOf(fetchIdentity()), codes) << keys;
  }
}

TEST_F(AgentHelpers, RecoveryURLsKeepWhatIsUsable) {
  auto helper = makeHelper<Manager::RecoveryURLsHelper>();
  // The fixture connects only the manager's helpers, so this one is given the connector by hand.
  helper->setConnector(connector);
  auto fetch = [&] {
    Results<RecoveryURLs> results;
    // The provider is a temporary, gone once this statement ends, while the answer may come later.
    XPCRecoveryURLsProvider(helper).recoveryURLs(results.on(helper->dispatchWorker()));
    return results.at(0);
  };
  // No version was asked for, so these addresses are not gated.
  EXPECT_EQ(fetch().size(), 3);

  agent.script(
      "fetchRecoveryURLs",
      reply(R"("urls": {"rate-limits": "https://a/", "View-Account": "https://b/", "online-help": ""})"));
  // An entry with an unrecognised key or an empty address is left out without harm to the others.
  EXPECT_EQ(fetch(), (RecoveryURLs{{RecoveryUrlKey::rateLimits, *URL::parse("https://a/")}}));
  // A value that is no text spoils the whole set, so even the good address beside it is lost. A
  // missing set and an error also give an empty result.
  for (const char* keys : {"", agentError, R"("urls": {"rate-limits": "https://a/", "other": 1})"}) {
    agent.script("fetchRecoveryURLs", reply(keys));
    EXPECT_THAT(fetch(), IsEmpty()) << keys;
  }
  // The failures leave no line behind; the one there is comes from connecting.
  EXPECT_THAT(newLines(), ElementsAre(StartsWith("Debug: Connecting")));
}

TEST(LoggingCompletion, LogsATrimmedSuccessWhenAskedTo) {
  auto logger = std::make_shared<RecordingLogger>();
  // The flag asks for successes to be logged too. The no-break space and the line break at the end
  // are trimmed, while the space inside stays.
  loggingCompletion<std::string>(logger->categorizedLogger("XPC"), "", true,
                                 [](const auto&) {})("a b\u00a0\n");
  EXPECT_THAT(logger->lines(), ElementsAre("Verbose: a b"));
}

}  // namespace
}  // namespace quorvo::test
