/*
 * Drives a `VendorTokenProvider` against a local HTTP service, a manual clock and a store in
 * memory, to check when a token is reused, refreshed, obtained anew, saved or dropped. Many tests
 * are about races with an invalidation, which they make repeatable with gates: hold the next
 * arrival, spawn the call, wait until it has arrived, act, then release. Log lines tell a test
 * that a caller has joined a flow under way. Answers are numbered ("access-1", "access-2"), so a
 * result shows which flow it came from.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ai/connector/token/VendorTokenErrors.h"
#include "ai/connector/token/VendorTokenProvider.h"
#include "tests/support/common/ManualClock.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/connector/RecordingAILogger.h"
#include "tests/support/connector/TokenSources.h"
#include "tests/support/service/LocalService.h"

namespace quorvo {
namespace {

using namespace std::chrono_literals;
using namespace test;
using namespace testing;
using platform::Job;
using platform::spawn;

// The item under which the token storage keeps its record; tests plant and read records here
// behind the provider's back.
constexpr char key[] = "vendor_access_token";

/// Obtained at the manual clock's start, which is 821692800 seconds after 2001 began.
constexpr char storedRecord[] = R"({"accessToken":"old","refreshToken":"old-refresh","tokenType":"Bearer",)"
                                R"("expiresIn":3600,"refreshTokenExpiresIn":7200,"obtainedAt":821692800})";

/// Lets a test hold a save before it reaches the storage, which the protocol allows to take any time.
struct HesitantStorage final : VendorTokenStorageProtocol {
  HesitantStorage(std::shared_ptr<MemorySecureStorage> store, std::shared_ptr<RecordingAILogger> logger)
      : storage(std::move(store), std::move(logger)) {}

  Task<> saveToken(VendorAccessToken token) override {
    // Held before the real storage is called, so nothing has been written while a save waits here.
    saves.pass();
    // JSON has no NaN, so the real storage fails while encoding and the item in the store stays as
    // it was.
    if (failsToSave) token.obtainedAt = platform::dateSince1970(NAN);
    co_await storage.saveToken(std::move(token));
  }
  Task<std::optional<VendorAccessToken>> loadToken() override { return storage.loadToken(); }
  Task<> clearToken() override {
    clears.pass();
    // Thrown before the real storage is reached, so the old item remains readable after a failed
    // clear.
    if (failsToClear) throw platform::Error("store", 1);
    co_await storage.clearToken();
  }

  VendorTokenStorage storage;
  Gate saves;
  Gate clears;
  // Atomic because a test sets these flags from its own thread while a flow may be reading them on
  // another.
  std::atomic<bool> failsToSave = false;
  std::atomic<bool> failsToClear = false;
};

class VendorTokenTest : public Test {
 protected:
  VendorTokenTest() { provider.set({"client", "s3cret"}); }

  // A new service has no configuration of its own: a test that calls it directly must set one
  // first, while a provider is given credentials through `set`.
  std::shared_ptr<VendorTokenWebService> makeWebService() {
    return std::make_shared<VendorTokenWebService>(service.url("/auth"), platform::URLSession::shared(),
                                                   logger);
  }

  std::string token() { return runMainLoop(provider.getValidAccessToken()); }
  // A missing item reads as "", which is how the tests check that nothing is stored.
  std::string stored() { return std::string(store->peek(key).value_or(Data()).view()); }

  // The clock reaches the end of the 3600 s access token, while the refresh token, good for 7200
  // s, can still be used. A second call in the same test would bring the clock to 7200 s and use
  // up that one too.
  void storeExpiredToken() {
    store->setData(Data(storedRecord), key);
    clock->advance(3600s);
  }

  /// Starts an invalidation, and returns once it has overtaken whatever was under way.
  Job<> beginInvalidation() {
    Job<> invalidation = spawn(provider.invalidateToken(), platform::DispatchQueue::main());
    // Both the main queue and the provider's, which `set` enters, serve in order.
    runMainLoop([]() -> Task<> { co_return; });
    // Sets the same credentials as the constructor, so that the call has no effect but its passage
    // through the provider's queue.
    provider.set({"client", "s3cret"});
    // The job may still be waiting for a held step, so callers release the gate before they wait
    // for its value.
    return invalidation;
  }

  static void awaitArrivals(const Gate& gate, int count) {
    // Arrivals are totals since the gate was made, so a test that loops has to add its own
    // baseline. A failure here leaves the helper, not the test that called it.
    ASSERT_TRUE(eventually([&] { return gate.arrivals() >= count; }));
  }

  // Counts matching lines from the whole test so far, not just new ones.
  void awaitLines(std::string_view text, std::ptrdiff_t count) {
    auto fits = [text](const std::string& line) { return line.contains(text); };
    ASSERT_TRUE(eventually([&] { return std::ranges::count_if(logger->lines(), fits) >= count; })) << text;
  }

  // The order matters: `storage` needs `store` and `logger`, and `provider` is built from the
  // members above it. It is also destroyed before them.
  LocalService service;
  std::shared_ptr<RecordingAILogger> logger = std::make_shared<RecordingAILogger>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<CountingCodeProvider> agent = std::make_shared<CountingCodeProvider>();
  std::shared_ptr<MemorySecureStorage> store = std::make_shared<MemorySecureStorage>();
  std::shared_ptr<HesitantStorage> storage = std::make_shared<HesitantStorage>(store, logger);
  VendorTokenProvider provider{agent, makeWebService(), storage, {}, logger, clock};
};

TEST_F(VendorTokenTest, AuthorizesOnceAndStoresTheToken) {
  // The second `set` replaces the first before a request is made: the header is formed from
  // `id:pw`, and the code is issued for "id".
  provider.set({"other", "x"});
  provider.set({"id", "pw"});
  EXPECT_EQ(token(), "access-1");
  // Answered from memory, hence one request in all and the cache line at the end of the log.
  EXPECT_EQ(token(), "access-1");

  auto requests = service.requests();
  ASSERT_THAT(requests, SizeIs(1));
  EXPECT_EQ(requests[0].method + requests[0].path, "POST/auth/v1/token");
  EXPECT_THAT(requests[0].headers,
              IsSupersetOf({Pair("authorization", "Basic aWQ6cHc="), Pair("accept", "application/json"),
                            Pair("content-type", "application/json")}));
  EXPECT_EQ(requests[0].body,
            R"({"grant_type":"authorization_code_by_quorvo_library","code":"code-1-for-id"})");
  EXPECT_EQ(stored(), R"({"accessToken":"access-1","refreshToken":"refresh-1","tokenType":"Bearer",)"
                      R"("expiresIn":3600,"refreshTokenExpiresIn":2592000,"obtainedAt":821692800})");
  EXPECT_THAT(logger->lines(),
              ElementsAre("Debug: [VendorTokenProvider] Performing full authorization",
                          "Debug: [VendorTokenProvider] Starting full authorization flow",
                          "Debug: [VendorTokenProvider] Auth code obtained, exchanging for tokens",
                          "Debug: [VendorTokenProvider] Full authorization succeeded",
                          "Debug: [VendorTokenProvider] Returning token from memory cache"));
}

TEST_F(VendorTokenTest, RefreshesWithFiveMinutesLeftAndAuthorizesAgainWhenThatIsTooLate) {
  store->setData(Data(storedRecord), key);
  // 3600 - 3299 leaves 301 s, just above the five-minute margin, so the stored token is still
  // handed out.
  clock->advance(3299s);
  EXPECT_EQ(token(), "old");
  EXPECT_THAT(logger->lines(), ElementsAre("Debug: [VendorTokenProvider] Loaded token from storage"));

  // Exactly 300 s are left now, and that already counts as too few.
  clock->advance(1s);
  EXPECT_EQ(token(), "access-1");
  EXPECT_EQ(service.requests().back().body,
            R"({"grant_type":"refresh_token","refresh_token":"old-refresh"})");
  EXPECT_THAT(stored(), HasSubstr("refresh-1"));

  // The new refresh token lasts 2592000 s, so after this step it has run out as well and a code is
  // needed.
  clock->advance(2592000s);
  EXPECT_EQ(token(), "access-2");
  // The earlier refresh took no code; the one arrival belongs to the authorization just made.
  EXPECT_EQ(agent->requests.arrivals(), 1);
}

TEST_F(VendorTokenTest, AHundredCallsWithAnExpiredTokenCauseOneRequest) {
  storeExpiredToken();
  std::vector<Job<std::string>> calls;
  // All calls are spawned before the first is waited for, so they find the token expired together
  // and have to share one refresh.
  for (int call = 0; call < 100; ++call) calls.push_back(spawn(provider.getValidAccessToken()));
  for (const auto& call : calls) EXPECT_EQ(runMainLoop(call.value()), "access-1");
  EXPECT_THAT(service.requests(), SizeIs(1));
}

TEST_F(VendorTokenTest, AForcedRefreshJoinsTheFlowInFlightWhichOutlastsItsCancelledStarter) {
  // The flow stops while asking for its code, so it is surely in flight when the forced refresh
  // comes.
  agent->requests.holdNext();
  auto starter = spawn(provider.getValidAccessToken());
  awaitArrivals(agent->requests, 1);
  auto forced = spawn(provider.forceRefresh());
  // Without this wait the starter could be cancelled before the second caller had joined, and the
  // test would no longer show that the shared flow survives.
  awaitLines("Full auth requested, attaching to in-flight task", 1);
  starter.cancel();
  agent->requests.release();

  runMainLoop(forced.value());
  EXPECT_EQ(runMainLoop(starter.value()), "access-1");
  EXPECT_THAT(service.requests(), SizeIs(1));
}

TEST_F(VendorTokenTest, ARefusedRefreshLeadsToAnAuthorizationUnlessItWasForced) {
  storeExpiredToken();
  // The first refusal meets the forced refresh and the second meets the refresh inside `token()`;
  // the authorization after it gets the service's normal answer.
  service.script("/auth", {.status = 401, .body = R"({"error":"invalid_grant"})", .times = 2});

  // A forced refresh reports the refusal and asks for no code, as the zero arrivals below confirm.
  EXPECT_EQ(failureOf<VendorTokenError>(provider.forceRefresh()).kind(),
            VendorTokenError::tokenExchangeFailed);
  EXPECT_EQ(agent->requests.arrivals(), 0);
  EXPECT_EQ(token(), "access-1");
  EXPECT_THAT(logger->lines(),
              Contains(StartsWith("Warning: [VendorTokenProvider] Token refresh failed, re-authorizing: ")));
}

TEST_F(VendorTokenTest, AFailedFlowLeavesNoResidue) {
  // Never given credentials, so it has to fail before it bothers the agent for a code.
  VendorTokenProvider unconfigured(agent, service.url("/auth"), store, logger);
  EXPECT_EQ(failureOf<VendorAPIError>(unconfigured.getValidAccessToken()).kind(),
            VendorAPIError::missingConfiguration);
  EXPECT_EQ(agent->requests.arrivals(), 0);

  agent->refuses = true;
  auto error = failureOf<VendorTokenError>(provider.getValidAccessToken());
  EXPECT_EQ(error.kind(), VendorTokenError::authorizationCodeFetchFailed);
  // The agent's own error, with its code 7, is kept as the underlying one.
  EXPECT_EQ((*error.underlyingError())->errorCode(), 7);

  agent->refuses = false;
  // The failed flow must have freed its slot, or this call would join it and fail again.
  EXPECT_EQ(token(), "access-1");
}

TEST_F(VendorTokenTest, AnUnreadableItemIsNoTokenAndATokenThatCannotBeSavedStillServes) {
  // The record lacks most of its fields. It is logged and treated as absent, so a full
  // authorization follows.
  store->setData(Data(R"({"accessToken":"old"})"), key);
  storage->failsToSave = true;
  EXPECT_EQ(token(), "access-1");
  // The forced refresh passes on the error of the save, but its token is in memory by then, so the
  // next call gets "access-2".
  failureOf<json::EncodingError>(provider.forceRefresh());
  EXPECT_EQ(token(), "access-2");

  EXPECT_EQ(stored(), R"({"accessToken":"old"})");
  EXPECT_THAT(
      logger->lines(),
      IsSupersetOf({StartsWith("Error: [VendorTokenStorage] Failed to decode token: "),
                    StartsWith("Error: [VendorTokenStorage] Failed to encode token: "),
                    StartsWith("Error: [VendorTokenProvider] Failed to persist token after full auth: ")}));
}

TEST_F(VendorTokenTest, TheEndpointsFailuresAreToldApartAndQuoteNoCredential) {
  auto webService = makeWebService();
  auto expectFailure = [&](VendorAPIError::Case kind, const std::string& line) {
    // "s3cret" serves as the refresh token here, and the scripted answers repeat it, so a message
    // that quotes either would be caught.
    auto error = failureOf<VendorAPIError>(webService->refreshAccessToken("s3cret"));
    EXPECT_EQ(error.kind(), kind);
    EXPECT_THAT(logger->lines().back(), StartsWith("Error: [VendorTokenWebService] " + line));
    EXPECT_THAT(error.description() + logger->lines().back(), Not(HasSubstr("s3cret")));
    return error;
  };

  expectFailure(VendorAPIError::missingConfiguration, "Configuration missing");
  // This byte is not valid UTF-8, so the credentials cannot be encoded and no request goes out.
  webService->setConfiguration({"id", "\xFF"});
  expectFailure(VendorAPIError::invalidRequest, "Failed to encode credentials");
  EXPECT_THAT(service.requests(), IsEmpty());

  webService->setConfiguration({"", ""});
  // The body is JSON but lacks the other fields of a token, and it contains the secret that the
  // parse error must leave out.
  service.script("/", {.body = R"({"access_token":"s3cret"})"});
  expectFailure(VendorAPIError::parsingError, "Failed to parse response: ");
  EXPECT_EQ(service.requests().back().headers["authorization"], "Basic Og==");
  // A body that is no error object leaves just the status to report; the next one can be read and
  // gives its error code as well.
  service.script("/", {.status = 500, .body = "<html>"});
  expectFailure(VendorAPIError::badServerResponse, "Bad response: 500");
  service.script("/",
                 {.status = 400, .body = R"({"error":"invalid_grant","error_description":"No s3cret"})"});
  auto refusal = expectFailure(VendorAPIError::apiError, "API error (400): invalid_grant");
  // The server's full description stays reachable through the underlying error, although the
  // checked texts omit it.
  EXPECT_EQ(refusal.underlyingError()->as<TokenAPIError>()->errorDescription(), "No s3cret");
}

TEST_F(VendorTokenTest, ARefusalCannotQuoteWhatItRefuses) {
  auto webService = makeWebService();
  webService->setConfiguration({"id", "long/secret"});
  // The answer repeats the code, the password and the encoded credentials. The password's slash is
  // escaped as `\/`, so a search of the raw body would miss it.
  service.script("/", {.status = 400, .body = R"({"error":"the-code long\/secret aWQ6bG9uZy9zZWNyZXQ="})"});
  failureOf<VendorAPIError>(webService->exchangeAuthorizationCode("the-code"));
  EXPECT_THAT(logger->lines().back(), EndsWith("API error (400): REDACTED REDACTED REDACTED"));
}

TEST_F(VendorTokenTest, ThoseWhoWaitedForAnOvertakenRefreshGetTheNewCustomersToken) {
  storeExpiredToken();
  // Keeps the first answer back, so the refresh is still under way when the invalidation comes.
  service.script("/auth", {.hold = Answer::Hold::head});
  auto starter = spawn(provider.getValidAccessToken());
  ASSERT_TRUE(eventually([&] { return !service.requests().empty(); }));
  auto forced = spawn(provider.forceRefresh());
  awaitLines("Refresh requested, attaching to in-flight task", 1);

  runMainLoop(provider.invalidateToken());
  EXPECT_EQ(runMainLoop(starter.value()), "access-1");
  runMainLoop(forced.value());
  // The refresh comes first, then a single authorization that serves both waiting callers.
  EXPECT_THAT(service.requests(), ElementsAre(_, Field(&RecordedRequest::body, HasSubstr("code-1"))));
  EXPECT_THAT(stored(), HasSubstr("access-1"));
}

TEST_F(VendorTokenTest, AStoredTokenWaitsUntilTheCustomerIsKnown) {
  for (bool isAnotherCustomer : {true, false}) {
    SCOPED_TRACE(isAnotherCustomer ? "another customer" : "the same customer");
    auto gate = std::make_shared<StoredTokenGate>();
    VendorTokenProvider tokens(agent, makeWebService(), storage, {}, logger, clock, gate);
    tokens.set({"client", "s3cret"});
    // Planted anew in each round, since the previous one may have cleared or replaced the record.
    store->setData(Data(storedRecord), key);
    gate->hold();
    // Logger and store are shared by both rounds, so earlier waits and reads are counted first and
    // the checks below compare against them.
    const auto waits =
        std::ranges::count(logger->lines(), "Debug: [VendorTokenProvider] Awaiting the customer check");
    const int reads = store->reads.arrivals();

    auto call = spawn(tokens.getValidAccessToken());
    auto abandoned = spawn(tokens.getValidAccessToken());
    awaitLines("Awaiting the customer check", waits + 2);
    // A waiting caller can be cancelled while the gate is shut. It ends with a cancellation, and
    // the store has still not been read.
    abandoned.cancel();
    failureOf<platform::CancellationError>(abandoned.value());
    EXPECT_EQ(store->reads.arrivals(), reads);

    // Done before the gate opens, so the remaining caller finds the record gone and authorizes; in
    // the other round it gets "old".
    if (isAnotherCustomer) runMainLoop(tokens.invalidateToken());
    gate->open();
    EXPECT_EQ(runMainLoop(call.value()), isAnotherCustomer ? "access-1" : "old");
  }
  // One code over both rounds: the same customer's token was reused.
  EXPECT_EQ(agent->requests.arrivals(), 1);
}

/// An endpoint that answers even when its call is cancelled: "1", "2" and so on.
struct StubbornEndpoint final : VendorTokenWebServiceProtocol {
  Task<VendorTokenResponse> exchangeAuthorizationCode(std::string) override {
    // The gate's arrival number becomes the token, so the text shows which request it came from.
    co_return {.accessToken = std::to_string(requests.pass()), .expiresIn = 3600};
  }
  Task<VendorTokenResponse> refreshAccessToken(std::string) override { return exchangeAuthorizationCode(""); }
  void setConfiguration(Configuration) override {}

  Gate requests;
};

TEST_F(VendorTokenTest, AnOvertakenFlowThatSucceedsReachesNeitherMemoryNorStoreNorTheNewFlowsSlot) {
  for (bool isRefresh : {true, false}) {
    SCOPED_TRACE(isRefresh ? "refresh" : "full authorization");
    auto endpoint = std::make_shared<StubbornEndpoint>();
    VendorTokenProvider tokens(agent, endpoint, storage, {}, logger, clock);
    tokens.set({});
    // An expired record leads to a refresh. Without a record the flow is a full authorization, so
    // what the first round saved has to go.
    isRefresh ? storeExpiredToken() : store->removeData(key);

    endpoint->requests.holdNext();
    // Stopped at the endpoint, this flow is overtaken by the invalidation and will still be
    // answered with "1".
    auto overtaken = spawn(tokens.getValidAccessToken());
    awaitArrivals(endpoint->requests, 1);
    runMainLoop(tokens.invalidateToken());

    // The newer flow is stopped earlier, at its code, so that the old answer arrives while the new
    // flow holds the slot.
    agent->requests.holdNext();
    const int codesBefore = agent->requests.arrivals();
    auto newer = spawn(tokens.getValidAccessToken());
    awaitArrivals(agent->requests, codesBefore + 1);
    endpoint->requests.release();
    // One such line comes per round and the log is shared, hence 1 and then 2. By then the old
    // answer has been dealt with, and the store must still be empty.
    awaitLines("Awaiting in-flight refresh task", isRefresh ? 1 : 2);
    EXPECT_EQ(stored(), "");

    agent->requests.release();
    // Both callers get "2" from two requests in all: the overtaken one discarded its "1" and
    // shared the newer flow.
    EXPECT_EQ(runMainLoop(overtaken.value()), "2");
    EXPECT_EQ(runMainLoop(newer.value()), "2");
    EXPECT_EQ(endpoint->requests.arrivals(), 2);
  }
}

TEST_F(VendorTokenTest, ATokenThatCouldNotBeClearedIsNotHandedOutAgain) {
  store->setData(Data(storedRecord), key);
  EXPECT_EQ(token(), "old");
  // The record stays in the store and has not expired, so the provider itself must remember not to
  // use it.
  storage->failsToClear = true;

  EXPECT_EQ(failureOf<platform::Error>(provider.invalidateToken()).errorDomain(), "store");
  EXPECT_EQ(token(), "access-1");
}

TEST_F(VendorTokenTest, ACallerAsksAgainOnlyOnce) {
  // Holds the answers of both flows, so that each can be overtaken in turn.
  service.script("/auth", {.hold = Answer::Hold::head, .times = 2});
  auto call = spawn(provider.getValidAccessToken());
  // The first invalidation makes the caller start a second flow; the second one ends the call with
  // a cancellation instead of a third request.
  for (std::size_t flows : {1, 2}) {
    ASSERT_TRUE(eventually([&] { return service.requests().size() == flows; }));
    runMainLoop(provider.invalidateToken());
  }
  failureOf<platform::CancellationError>(call.value());
}

TEST_F(VendorTokenTest, ASaveUnderWayCannotLandAfterTheClear) {
  storage->saves.holdNext();
  auto call = spawn(provider.getValidAccessToken());
  awaitArrivals(storage->saves, 1);
  // The caller's second attempt must not save a token of its own, or the empty store below would
  // prove nothing about the clear.
  agent->refuses = true;
  auto invalidation = beginInvalidation();
  storage->saves.release();

  runMainLoop(invalidation.value());
  failureOf<VendorTokenError>(call.value());
  EXPECT_EQ(stored(), "");
}

TEST_F(VendorTokenTest, ATokenWhoseLoadWasOvertakenIsNoToken) {
  store->setData(Data(storedRecord), key);
  // The invalidation arrives between the start of the read and its result, so the record that is
  // then returned, though unexpired, must be dropped.
  store->reads.holdNext();
  auto call = spawn(provider.getValidAccessToken());
  awaitArrivals(store->reads, 1);
  auto invalidation = beginInvalidation();
  store->reads.release();

  EXPECT_EQ(runMainLoop(call.value()), "access-1");
  runMainLoop(invalidation.value());
}

TEST_F(VendorTokenTest, ATokenThatIsAboutToBeClearedIsNoTokenAndItsSuccessorSurvivesTheClear) {
  store->setData(Data(storedRecord), key);
  storage->clears.holdNext();
  auto invalidation = beginInvalidation();
  auto call = spawn(provider.getValidAccessToken());
  // The new flow reaches the service while the clear is still held: the caller neither uses the
  // doomed record nor waits for its removal.
  EXPECT_TRUE(eventually([&] { return !service.requests().empty(); }));
  awaitArrivals(storage->clears, 1);
  storage->clears.release();

  EXPECT_EQ(runMainLoop(call.value()), "access-1");
  runMainLoop(invalidation.value());
  // The new token's save has to land after the clear, or the clear would wipe it out.
  EXPECT_THAT(stored(), HasSubstr("access-1"));
}

}  // namespace
}  // namespace quorvo
