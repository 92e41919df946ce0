/*
 * Pins down how a call is sent: which token it carries, when it is sent a second time, and which
 * error each kind of failure becomes. The service answers calls under /ai and token requests under
 * /auth, so counting each prefix tells resends from refreshes. Where timing matters, calls run as
 * spawned jobs while the service holds its answers, and the test waits for a recorded request
 * before it releases or cancels.
 */
#include <cmath>

#include "ai/connector/errors/BFFErrorResponse.h"
#include "ai/connector/token/VendorTokenErrors.h"
#include "tests/ai/connector/ConnectorFixture.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace test;
using namespace testing;
using platform::URLError;

class RESTSendTest : public ConnectorFixture {
 protected:
  // Video content comes back as raw bytes, so a scripted body need not be valid JSON.
  Task<Data> call(Seconds timeout = 60s) { return client.videos()->content("1", std::nullopt, timeout); }

  // One entry per request under /ai, so a resent call shows up twice.
  std::vector<std::string> bearers() {
    std::vector<std::string> sent;
    for (auto& request : service.requests("/ai")) sent.push_back(request.headers["authorization"]);
    return sent;
  }
};

TEST_F(RESTSendTest, ARefusedTokenIsRefreshedAndTheRequestSentOnceMore) {
  // The answers are used in the order they are scripted: the first attempt gets 401, the resend
  // 299, which still counts as success.
  service.script("/ai", {.status = 401});
  service.script("/ai", {.status = 299, .body = "second"});
  EXPECT_EQ(runMainLoop(call()).view(), "second");
  EXPECT_THAT(bearers(), ElementsAre("Bearer access-1", "Bearer access-2"));

  // Now the resend is refused too. The call starts with access-2, refreshes to access-3 and must
  // then give up.
  service.script("/ai", {.status = 401, .times = 2});
  WebServiceError second = failure(call());
  EXPECT_EQ(second.type(), ErrorType::unauthenticated);
  EXPECT_EQ(second.urlRequest()->headers.value("Authorization"), "Bearer access-3");
  // One request for the first token and one for each of the two refreshes.
  EXPECT_THAT(service.requests("/auth"), SizeIs(3));
}

TEST_F(RESTSendTest, AHundredRefusalsOfOneTokenCauseOneRefreshHoweverLateTheyCome) {
  constexpr int count = 100;
  service.script("/ai", {.status = 401, .hold = Answer::Hold::head, .times = count});
  service.script("/ai", {.times = count});
  std::vector<platform::Job<Data>> calls;
  for (int started = 0; started < count; ++started) calls.push_back(platform::spawn(call()));
  // All hundred calls must have been sent with access-1 before the first refusal goes out.
  ASSERT_TRUE(eventually([&] { return bearers().size() == count; }));

  service.release(count / 2);
  // A request beyond the hundredth is a resend, which proves that the refresh is over. The other
  // fifty refusals then arrive for a token that has already been replaced, and must lead to a
  // resend without another refresh.
  ASSERT_TRUE(eventually([&] { return bearers().size() > count; }));
  service.release(count / 2);
  for (const auto& job : calls) runMainLoop(job.value());
  EXPECT_THAT(bearers(), Contains("Bearer access-2").Times(count));
  EXPECT_THAT(service.requests("/auth"), SizeIs(2));
}

TEST_F(RESTSendTest, AnErrorBodyCannotQuoteTheToken) {
  service.script("/ai", {.status = 403, .body = R"({"error":{"message":"No access-1, no access\u002D1"}})"});
  EXPECT_THAT(failure(call()).localizedDescription(), EndsWith(" No REDACTED, no REDACTED"));
}

TEST_F(RESTSendTest, WhenTheRefreshFailsTheFirstRefusalStands) {
  // Fetches the first token now, so that the scripted 400 meets the refresh and not the initial
  // request.
  runMainLoop(tokens->getValidAccessToken());
  service.script("/ai", {.status = 401});
  service.script("/auth", {.status = 400});
  EXPECT_EQ(failure(call()).type(), ErrorType::unauthenticated);
  EXPECT_THAT(bearers(), SizeIs(1));
}

TEST_F(RESTSendTest, EveryOtherFailingStatusIsAnHTTPErrorAndIsNotResent) {
  // 300 is the first status above the success range, whose top, 299, is accepted in the first
  // test.
  for (int status : {300, 402, 403, 404, 429, 500}) {
    service.script("/ai", {.status = status, .body = paymentRequired});
    WebServiceError error = failure(call());
    EXPECT_EQ(error.type(), ErrorType::httpError) << status;
    EXPECT_EQ(error.underlyingErrors().at(0).as<BFFErrorResponse>()->code, "NO_CREDITS");
    EXPECT_EQ(error.asQuorvoAIError().code(), QuorvoAIError::ErrorCode::general);
    EXPECT_EQ(error.asQuorvoAIError().recoveryURL(), URL::parse("https://pay.example/x"));
  }
  // Six statuses, six requests and still the first token: no resend and no refresh.
  EXPECT_THAT(bearers(), AllOf(SizeIs(6), Each("Bearer access-1")));
}

TEST_F(RESTSendTest, AnHTMLPageIsAParsingErrorOnlyUnderAFailingStatus) {
  service.script("/ai", {.status = 502, .body = "<html>"});
  WebServiceError error = failure(call());
  const auto* page = error.underlyingErrors().at(0).as<WebServiceError>();
  EXPECT_EQ(page->type(), ErrorType::parsingError);
  EXPECT_EQ(page->data(), Data("<html>"));

  // Under a success status the page goes to the model decoder instead. Video content would accept
  // these bytes, hence the different call.
  service.script("/ai", {.body = "<html>"});
  failure<json::DecodingError>(client.models()->list());
}

TEST_F(RESTSendTest, ATransportFailureIsTheSessionsErrorAndIsNotResent) {
  using enum URLError::Code;
  auto redirectTo = [](std::string location, int times) {
    return Answer{.status = 302, .headers = {{"Location", std::move(location)}}, .times = times};
  };
  // The redirect loop has to stay last, because its answer is scripted to repeat without end.
  const std::pair<Answer, URLError::Code> cases[] = {
      {{.body = "half", .ending = Answer::Ending::reset}, networkConnectionLost},
      {{.body = "half", .ending = Answer::Ending::truncate}, networkConnectionLost},
      {redirectTo("http://127.0.0.1:1/", 1), insecureRedirect},
      {redirectTo("/ai/loop", Answer::always), httpTooManyRedirects},
  };
  service.script("/ai", {.body = "half", .ending = Answer::Ending::stall});
  EXPECT_EQ(failure<URLError>(call(1s)).code(), timedOut);
  // A negative or NaN timeout must count as already expired, not as no limit.
  for (double timeout : {-1.0, double{NAN}})
    EXPECT_EQ(failure<URLError>(call(Seconds(timeout))).code(), timedOut);

  for (const auto& [answer, code] : cases) {
    service.script("/ai", answer);
    EXPECT_EQ(failure<URLError>(call()).code(), code);
  }
  EXPECT_THAT(service.requests("/auth"), SizeIs(1));
}

TEST_F(RESTSendTest, TheTokenGoesToNoServerThatCannotProveItsName) {
  using enum URLError::Code;
  auto failureAt = [this](const std::string& origin) {
    // This client is given the shared tokens but not the fixture's session.
    QuorvoAIClient elsewhere(*URL::parse(origin), tokens, logger);
    return failure<URLError>(elsewhere.models()->list()).code();
  };
  // The same server under another host name, which its certificate does not vouch for.
  EXPECT_EQ(failureAt("https://localhost:" + std::to_string(*service.url().port())),
            serverCertificateUntrusted);
  EXPECT_EQ(failureAt("https://127.0.0.1:1"), cannotConnectToHost);
  // Plain HTTP is turned down for its scheme, whereas the HTTPS case above gets as far as a failed
  // connection.
  EXPECT_EQ(failureAt("http://127.0.0.1:1"), unsupportedURL);

  // Once a second service exists, the first one's root is no longer recognised, so this step must
  // come last.
  LocalService trustedFromNowOn;
  EXPECT_EQ(failureAt(service.origin()), serverCertificateHasUnknownRoot);
  EXPECT_THAT(bearers(), IsEmpty());
}

TEST_F(RESTSendTest, NothingIsSentWithoutASoundToken) {
  service.script("/auth", {.status = 500});
  failure<VendorTokenError>(call());

  // The line break inside the token would start a header of its own, so the request must fail
  // before it is sent.
  service.script("/auth", {.body = R"({"access_token":"access-1\r\nX-Admin: 1","refresh_token":"r",
                                       "token_type":"Bearer","expires_in":3600,"refresh_token_expires_in":1})"});
  EXPECT_EQ(failure<URLError>(call()).code(), URLError::Code::badURL);
  EXPECT_THAT(bearers(), IsEmpty());
}

TEST_F(RESTSendTest, AnAnswerThatIsNotHTTPIsRefused) {
  session->answersAreNotHTTP = true;
  EXPECT_EQ(failure(call()).type(), ErrorType::notHTTPURLResponse);

  // The token endpoint shares the session and so meets the same answer, but reports it with its
  // own error type.
  VendorTokenWebService tokenEndpoint(service.url("/auth"), session, logger);
  tokenEndpoint.setConfiguration({});
  EXPECT_EQ(failure<VendorAPIError>(tokenEndpoint.refreshAccessToken("")).kind(),
            VendorAPIError::invalidTokenResponse);
}

TEST_F(RESTSendTest, ACallCancelledWhileItWaitsForItsTokenSendsNothingAndLeavesTheTokenToOthers) {
  service.script("/auth", {.body = R"({"access_token":"kept","refresh_token":"r","token_type":"Bearer",
                                       "expires_in":3600,"refresh_token_expires_in":3600})",
                           .hold = Answer::Hold::head});
  auto waiting = platform::spawn(call());
  // Cancelling makes sense only once the token request has reached the service; the answer stays
  // held until after the cancel.
  ASSERT_TRUE(eventually([this] { return !service.requests().empty(); }));
  waiting.cancel();
  service.release();

  failure<platform::CancellationError>(waiting.value());
  // The value can come only from the held answer, and the single request shows that the fetch
  // outlived its cancelled caller.
  EXPECT_EQ(runMainLoop(tokens->getValidAccessToken()), "kept");
  EXPECT_THAT(service.requests(), SizeIs(1));
}

TEST_F(RESTSendTest, CancellationStopsACallBeforeAndDuringItsTransfer) {
  // The main queue does not run until the main loop does, so the cancel arrives before the call
  // has begun.
  auto early = platform::spawn(call(), platform::DispatchQueue::main());
  early.cancel();
  failure<platform::CancellationError>(early.value());
  EXPECT_THAT(service.requests(), IsEmpty());

  service.script("/ai", {.hold = Answer::Hold::head});
  auto late = platform::spawn(call());
  // With the request already at the service, cancelling surfaces as the session's URLError and not
  // as a CancellationError.
  ASSERT_TRUE(eventually([this] { return !bearers().empty(); }));
  late.cancel();
  EXPECT_EQ(failure<URLError>(late.value()).code(), URLError::Code::cancelled);
}

}  // namespace
}  // namespace quorvo
