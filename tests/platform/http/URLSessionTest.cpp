#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <ranges>
#include <thread>

#include "platform/dispatch/ThreadPool.h"
#include "platform/http/URLSession.h"
#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/Memory.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"
#include "tests/support/common/ThreadLimit.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/service/LocalService.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;
using namespace test;
using namespace testing;
using Code = URLError::Code;
using Ending = Answer::Ending;

Task<std::string> readAll(AsyncBytes bytes) {
  std::string body;
  while (auto chunk = co_await bytes.next()) body += *chunk;
  co_return body;
}

Task<std::string> streamWhole(URLRequest request) {
  co_return co_await readAll((co_await URLSession::shared()->bytes(std::move(request))).bytes);
}

/// Counts what a transfer tells its delegate.
struct Tally : URLSessionDataDelegate {
  ResponseDisposition didReceiveResponse(URLSessionDataTask&, URLResponse) override { return disposition; }
  void didReceiveData(URLSessionDataTask&, std::string_view chunk) override { bytes += chunk.size(); }
  void didComplete(URLSessionDataTask&, std::optional<AnyError> failure) override {
    error = std::move(failure);
    ++completions;
  }

  ResponseDisposition disposition = ResponseDisposition::allow;
  std::atomic<std::size_t> bytes = 0;
  std::optional<AnyError> error;
  std::atomic<int> completions = 0;
};

class URLSessionTest : public Test {
 protected:
  URLRequest get(std::string_view path = "/") const { return {.url = service.url(path)}; }
  URLRequest post() const {
    return {service.url("/"), "POST", {{"Authorization", "Bearer secret"}}, Data("secret body")};
  }

  /// The failure of a request, which must be the same whole and streamed.
  URLError errorOf(const URLRequest& request) {
    URLError error = failureOf<URLError>(session.data(request));
    EXPECT_EQ(failureOf<URLError>(streamWhole(request)).code(), error.code());
    EXPECT_THAT(error.description(), Not(HasSubstr("secret")));
    return error;
  }
  Code failure(const URLRequest& request) { return errorOf(request).code(); }

  bool nothingIsOpen() {
    return eventually([this] { return service.openAnswers() == 0; });
  }

  LocalService service;
  URLSession& session = *URLSession::shared();
};

TEST_F(URLSessionTest, SendsExactlyTheRequestAndReusesTheConnection) {
  std::string body = std::string("\0\xFF", 2) + std::string(2'000'000, 'x');
  service.script("/", {.status = 404, .headers = {{"X-Reason", "gone"}}, .body = "<html>", .times = 3});

  auto [data, response] = runMainLoop(
      session.data({service.url("/a%2Fb?q=1"), "POST", {{"X-Name", "value"}, {"X-Empty", ""}}, Data(body)}));
  runMainLoop(session.data({service.url("/"), "DELETE"}));
  runMainLoop(session.data({service.url("/"), "POST"}));

  EXPECT_EQ(data.view(), "<html>");
  EXPECT_EQ(response.asHTTP()->statusCode, 404);
  EXPECT_EQ(response.asHTTP()->headers.value("x-reason"), "gone");
  auto requests = service.requests();
  EXPECT_EQ(requests[0].path + '?' + requests[0].query, "/a%2Fb?q=1");
  EXPECT_TRUE(requests[0].body == body);
  EXPECT_THAT(requests[0].headers, UnorderedElementsAre(Key("host"), Key("content-length"),
                                                        Pair("x-name", "value"), Pair("x-empty", "")));
  EXPECT_EQ(requests[1].method, "DELETE");
  EXPECT_EQ(requests[2].headers["content-length"], "0");
  EXPECT_EQ(requests[2].connection, requests[0].connection);
}

TEST_F(URLSessionTest, StartsNoThreadBeforeTheFirstRequest) {
  auto hasThread = [] {
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task"))
      if (readFile(thread.path() / "comm") == "quorvo-http\n") return true;
    return false;
  };
  auto task = session.dataTask(get(), std::make_shared<Tally>());
  EXPECT_FALSE(hasThread());
  task->resume();
  EXPECT_TRUE(eventually(hasThread));
}

// Without a service: the process could no longer read its files, nor end it.
TEST(URLSession, WithoutAThreadARequestFailsWithTheCauseAndALaterOneTriesAgain) {
  URLRequest nowhere = {.url = *URL::parse("https://127.0.0.1:1/")};
  ASSERT_FALSE(startLastingThreads());
  ThreadLimit limit;
  if (limit.unavailable()) GTEST_SKIP() << *limit.unavailable();
  limit.hold();
  auto error = failureOf<URLError>(URLSession::shared()->data(nowhere));
  EXPECT_EQ(error.code(), Code::unknown);
  EXPECT_EQ(error.localizedDescription(),
            "The request failed. Cannot start the thread quorvo-http: Resource temporarily unavailable");
  limit.lift();
  EXPECT_EQ(failureOf<URLError>(URLSession::shared()->data(nowhere)).code(), Code::cannotConnectToHost);
}

TEST_F(URLSessionTest, ServesManyRequestsAtOnce) {
  service.script("/", {.body = "ok", .times = Answer::always});
  std::vector<Job<std::string>> jobs;
  for (int count = 0; count < 300; ++count) jobs.push_back(spawn(streamWhole(get())));
  for (auto& job : jobs) EXPECT_EQ(runMainLoop(job.value()), "ok");
}

/// The resident memory that no file backs.
std::int64_t anonymousKilobytes() { return processStatusKilobytes("RssAnon"); }

TEST_F(URLSessionTest, AFloodOfRequestsWaitsForConnectionsAtLittleCost) {
  constexpr int requests = 4000;
  service.script("/", {.raw = "", .ending = Ending::stall, .times = Answer::always});
  std::vector<std::shared_ptr<Tally>> tallies(requests);
  std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
  std::int64_t before = anonymousKilobytes();
  for (auto& tally : tallies) {
    tasks.push_back(session.dataTask(get(), tally = std::make_shared<Tally>()));
    tasks.back()->resume();
  }
  ASSERT_TRUE(eventually([&] { return service.openAnswers() == 128; }));
  std::int64_t growth = anonymousKilobytes() - before;

  for (auto& task : std::views::reverse(tasks)) task->cancel();
  EXPECT_TRUE(eventually(
      [&] { return std::ranges::all_of(tallies, [](auto& tally) { return tally->completions == 1; }); }));
  EXPECT_TRUE(std::ranges::all_of(
      tallies, [](auto& tally) { return tally->error->template as<URLError>()->code() == Code::cancelled; }));
  EXPECT_TRUE(nothingIsOpen());
  // In libcurl's own queue, each would cost about 14 KB. A sanitizer's allocator has costs of its own.
  if (!hasOwnAllocator) EXPECT_LT(growth, requests * 8);
}

TEST_F(URLSessionTest, RefusesWhatMustNotBeSent) {
  EXPECT_EQ(failure({URL()}), Code::unsupportedURL);
  EXPECT_EQ(failure({*URL::parse("http://127.0.0.1:1/")}), Code::unsupportedURL);
  EXPECT_EQ(failure({*URL::parse("file:///etc/passwd")}), Code::unsupportedURL);
  EXPECT_EQ(failure({service.url("/"), "GET / HTTP/1.1\r\nX:"}), Code::badURL);
  EXPECT_EQ(failure({service.url("/"), "GET", {{"Authorization", "Bearer secret\nX: y"}}}), Code::badURL);
  for (double seconds : {-1.0, 0.0, std::nan("")})
    EXPECT_EQ(failure({.url = service.url("/"), .timeoutInterval = Seconds(seconds)}), Code::timedOut);
  EXPECT_THAT(service.requests(), IsEmpty());
}

TEST_F(URLSessionTest, TalksOnlyToAServerThatProvesItsNameAndSaysWhyOneCannot) {
  EXPECT_EQ(failure({*URL::parse("https://user:secret@127.0.0.1:1/?secret")}), Code::cannotConnectToHost);

  using enum LocalService::Certificate;
  LocalService issuedOne(issued), expiredOne(expired), notYetValidOne(notYetValid);
  const struct {
    const char* what;
    LocalService& server;
    std::string host;
    const LocalService& trusted;
    Code code;
    std::string description;
  } cases[] = {
      {"a wrong host", service, "localhost", service, Code::serverCertificateUntrusted,
       "The server’s certificate is for another host."},
      {"expired", expiredOne, "127.0.0.1", expiredOne, Code::serverCertificateHasBadDate,
       "The server’s certificate has expired."},
      {"not yet valid", notYetValidOne, "127.0.0.1", notYetValidOne, Code::serverCertificateNotYetValid,
       "The server’s certificate is not yet valid."},
      {"an unknown root", issuedOne, "127.0.0.1", service, Code::serverCertificateHasUnknownRoot,
       "The server’s certificate comes from an unknown root."},
      {"self-signed", service, "127.0.0.1", issuedOne, Code::serverCertificateHasUnknownRoot,
       "The server’s certificate comes from an unknown root."},
  };
  for (const auto& [what, server, host, trusted, code, description] : cases) {
    ScopedVariable roots("SSL_CERT_FILE", trusted.rootFile());
    URLRequest request = post();
    request.url = *URL::parse(fmt::format("https://{}:{}/", host, *server.url().port()));
    URLError refusal = errorOf(request);
    EXPECT_EQ(refusal.code(), code) << what;
    EXPECT_EQ(refusal.localizedDescription(), description) << what;
    EXPECT_THAT(server.requests(), IsEmpty()) << what;
  }
}

TEST_F(URLSessionTest, TrustsTheRootsOfTheFolderThatIsNamedBesideThoseOfTheFile) {
  LocalService issuedOne(LocalService::Certificate::issued);
  ScopedVariable roots("SSL_CERT_FILE", service.rootFile());
  TemporaryFolder withTheRoot, withAnother;
  std::filesystem::copy_file(issuedOne.rootFile(), withTheRoot.path() / "root.pem");
  std::filesystem::copy_file(service.rootFile(), withAnother.path() / "root.pem");
  for (const TemporaryFolder* folder : {&withTheRoot, &withAnother})
    ASSERT_EQ(ChildProcess({"openssl", "rehash", folder->path()}).wait(), 0);
  issuedOne.script("/", {.body = "trusted"});

  std::optional<ScopedVariable> folder(std::in_place, "SSL_CERT_DIR", withAnother.path());
  EXPECT_EQ(failure({.url = issuedOne.url("/")}), Code::serverCertificateHasUnknownRoot);
  folder.emplace("SSL_CERT_DIR", withTheRoot.path());
  EXPECT_EQ(runMainLoop(session.data({.url = issuedOne.url("/")})).data.view(), "trusted");
  EXPECT_EQ(runMainLoop(session.data(get())).response.asHTTP()->statusCode, 404);

  // Beside the system's roots, when no file is named.
  ScopedVariable systemRoots("SSL_CERT_FILE", std::nullopt);
  EXPECT_EQ(runMainLoop(session.data({.url = issuedOne.url("/")})).response.asHTTP()->statusCode, 404);
  EXPECT_EQ(failure(get()), Code::serverCertificateHasUnknownRoot);
}

TEST_F(URLSessionTest, ABrokenAnswerIsAnError) {
  std::string endlessHead = "HTTP/1.1 200 OK\r\n";
  for (int line = 0; line < 2000; ++line) endlessHead += "X: " + std::string(100, 'x') + "\r\n";
  const std::pair<Answer, Code> cases[] = {
      {{.raw = "", .ending = Ending::reset}, Code::networkConnectionLost},
      {{.raw = ""}, Code::networkConnectionLost},
      {{.raw = "HTTP/1.1 200 OK\r\nContent-Ty"}, Code::networkConnectionLost},
      {{.raw = "SSH-2.0\r\n\r\n"}, Code::badServerResponse},
      {{.raw = endlessHead}, Code::badServerResponse},
      {{.body = "half", .ending = Ending::truncate}, Code::networkConnectionLost},
      {{.body = "half", .ending = Ending::reset}, Code::networkConnectionLost},
      {{.chunks = {{"one"}}, .ending = Ending::truncate}, Code::networkConnectionLost},
      {{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 9000000000000000\r\n\r\n"}, Code::networkConnectionLost},
      // Without its length, the body ends where the connection does, which only TLS can vouch for.
      {{.raw = "HTTP/1.1 200 OK\r\n\r\nhalf", .ending = Ending::cut}, Code::networkConnectionLost},
  };
  for (int index = 0; auto [answer, code] : cases) {
    std::string path = fmt::format("/{}", index++);
    answer.times = Answer::always;
    service.script(path, answer);
    EXPECT_EQ(failure(get(path)), code) << path;
  }
  EXPECT_TRUE(nothingIsOpen());
}

TEST_F(URLSessionTest, LengthsThatDifferAreABrokenAnswerAndOnesThatAgreeAreOne) {
  const std::pair<std::string, bool> cases[] = {
      {"Content-Length: 10\r\nContent-Length: 5", false},
      {"Content-Length: 5\r\nContent-Length: 10", false},
      {"Content-Length: 10, 5", false},
      {"Content-Length: 10\r\nContent-Length: 10", true},
      {"Content-Length: 10 ,10\r\ncontent-length: 10", true},
  };
  for (int index = 0; const auto& [fields, isWhole] : cases) {
    std::string path = fmt::format("/{}", index++);
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n" + fields + "\r\n\r\n";
    service.script(path, {.raw = head + "0123456789", .times = 2});
    if (isWhole) {
      EXPECT_EQ(runMainLoop(session.data(get(path))).data.view(), "0123456789") << fields;
      EXPECT_EQ(runMainLoop(streamWhole(get(path))), "0123456789") << fields;
    } else {
      EXPECT_EQ(failure(get(path)), Code::badServerResponse) << fields;
    }
  }
  EXPECT_TRUE(nothingIsOpen());
}

TEST_F(URLSessionTest, ABodyWithoutLengthEndsWithAnOrderlyClose) {
  service.script("/", {.raw = "HTTP/1.1 200 OK\r\n\r\nwhole", .times = 2});
  EXPECT_EQ(runMainLoop(session.data(get())).data.view(), "whole");
  EXPECT_EQ(runMainLoop(streamWhole(get())), "whole");
}

TEST_F(URLSessionTest, TakesABodyOnlyUpToItsLimitAndThenEndsTheTransfer) {
  const BodyLimit limit = {.mostBytes = 1000, .mostBytesOfFailure = 100};
  service.script("/", {.body = std::string(1000, 'a'), .times = 2});
  EXPECT_EQ(runMainLoop(session.data(get(), limit)).data.size(), 1000);
  EXPECT_EQ(runMainLoop(session.data(get(), {.mostBytes = 1000})).data.size(), 1000);

  // Neither answer ends by itself: only the limit can end them.
  const Answer announcedPastIt = {.body = "a", .repeat = 1001, .ending = Ending::stall};
  const Answer chunkedPastIt = {.fill = Answer::Fill{.bytes = 1001}, .ending = Ending::stall};
  for (const Answer& answer : {announcedPastIt, chunkedPastIt}) {
    service.script("/", answer);
    EXPECT_EQ(failureOf<URLError>(session.data(get(), limit)).code(), Code::badServerResponse);
  }

  // A failing status is cut at the smaller limit.
  for (BodyLimit cutting : {limit, BodyLimit{.mostBytes = 100}}) {
    service.script(
        "/", {.status = 500, .body = "{", .fill = Answer::Fill{.bytes = 1 << 20}, .ending = Ending::stall});
    auto [data, response] = runMainLoop(session.data(get(), cutting));
    EXPECT_EQ(data.view(), "{" + std::string(99, 'x'));
    EXPECT_EQ(response.asHTTP()->statusCode, 500);
  }

  // A caller without a limit of its own has the default one.
  service.script("/", {.fill = Answer::Fill{.bytes = mostBodyBytes + 1}, .ending = Ending::stall});
  EXPECT_EQ(failureOf<URLError>(session.data(get())).code(), Code::badServerResponse);
  service.script("/", {.status = 500, .fill = Answer::Fill{.bytes = mostBodyBytes}, .ending = Ending::stall});
  EXPECT_EQ(runMainLoop(session.data(get())).data.size(), mostFailureBodyBytes);
  EXPECT_TRUE(nothingIsOpen());
}

TEST_F(URLSessionTest, SkipsInterimHeadsAndTrailers) {
  service.script("/", {.raw = "HTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\n"
                              "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n"
                              "2\r\nok\r\n0\r\nLate: y\r\n\r\n"});
  auto [data, response] = runMainLoop(session.data(get()));
  EXPECT_EQ(data.view(), "ok");
  EXPECT_EQ(response, (HTTPURLResponse{service.url("/"), 201, {{"Transfer-Encoding", "chunked"}}}));
}

TEST_F(URLSessionTest, TheTimeOutCountsIdleTimeOnly) {
  service.script("/head", {.raw = "", .ending = Ending::stall, .times = 2});
  service.script("/body", {.body = "half", .ending = Ending::stall, .times = 2});
  for (const char* path : {"/head", "/body"})
    EXPECT_EQ(failure({.url = service.url(path), .timeoutInterval = 100ms}), Code::timedOut);
  EXPECT_TRUE(nothingIsOpen());

  service.script("/slow", {.chunks = std::vector<std::string>(70, "."), .pause = 50ms});
  EXPECT_EQ(runMainLoop(session.data({.url = service.url("/slow"), .timeoutInterval = 3s})).data.size(), 70);
}

TEST_F(URLSessionTest, FollowsRedirectsWithinTheOrigin) {
  service.script("/", {.status = 307, .headers = {{"Location", "/kept"}}, .body = "moved"});
  service.script("/kept", {.status = 302, .headers = {{"Location", "/turned"}}});
  service.script("/turned", {.body = "here"});

  auto [data, response] = runMainLoop(session.data(post()));

  EXPECT_EQ(data.view(), "here");
  EXPECT_EQ(response.url(), service.url("/turned"));
  auto requests = service.requests();
  EXPECT_EQ(requests[1].method + ' ' + requests[1].body, "POST secret body");
  EXPECT_EQ(requests[2].method + ' ' + requests[2].body, "GET ");
  EXPECT_EQ(requests[2].headers["authorization"], "Bearer secret");
}

TEST_F(URLSessionTest, ARedirectTakesNoCredentialElsewhere) {
  std::string roots = readFile(std::getenv("SSL_CERT_FILE"));
  LocalService other;
  writeFile(std::getenv("SSL_CERT_FILE"), roots + readFile(std::getenv("SSL_CERT_FILE")));

  const std::tuple<int, std::string, Code> refused[] = {{307, other.origin(), Code::insecureRedirect},
                                                        {302, "http://127.0.0.1:1/", Code::insecureRedirect},
                                                        {302, "file:///etc/passwd", Code::insecureRedirect}};
  for (const auto& [status, target, code] : refused) {
    service.script("/", {.status = status, .headers = {{"Location", target}}, .times = 2});
    EXPECT_EQ(failure(post()), code) << target;
  }

  service.script("/", {.status = 303, .headers = {{"Location", other.origin()}}});
  runMainLoop(session.data(post()));
  EXPECT_THAT(other.requests(), ElementsAre(Field(&RecordedRequest::headers, ElementsAre(Key("host")))));

  service.script("/", {.status = 301, .headers = {{"Location", "/"}}, .times = Answer::always});
  EXPECT_EQ(failure(get()), Code::httpTooManyRedirects);
}

TEST_F(URLSessionTest, ARedirectsBodyIsHeldToALimitAndIsNoProgress) {
  auto redirect = [](Answer answer) {
    answer.status = 307;
    answer.headers = {{"Location", "/kept"}};
    return answer;
  };
  service.script("/kept", {.body = "here", .times = Answer::always});
  service.script("/", redirect({.body = std::string(mostRedirectBodyBytes, 'x')}));
  EXPECT_EQ(runMainLoop(session.data(get())).data.view(), "here");

  // Read to its end, it would be followed: only its limit ends the call soon.
  constexpr std::int64_t fillBytes = 64 << 20;
  service.script("/", redirect({.fill = Answer::Fill{.bytes = fillBytes}, .times = 3}));
  const std::int64_t sentBefore = service.sending().bytes;
  EXPECT_EQ(failureOf<URLError>(session.data(get())).code(), Code::badServerResponse);
  EXPECT_EQ(failureOf<URLError>(streamWhole(get())).code(), Code::badServerResponse);
  EXPECT_EQ(failureOf<URLError>(session.data(get(), {.mostBytes = 64 * 1024})).code(),
            Code::badServerResponse);
  EXPECT_TRUE(nothingIsOpen());
  EXPECT_LT(service.sending().bytes - sentBefore, fillBytes) << "the bodies were read on";

  // A body that trickles in for longer than the time-out, and would then be followed.
  service.script("/", redirect({.chunks = std::vector<std::string>(40, "."), .pause = 50ms}));
  EXPECT_EQ(failureOf<URLError>(session.data({.url = service.url("/"), .timeoutInterval = 1s})).code(),
            Code::timedOut);
  EXPECT_THAT(service.requests("/kept"), SizeIs(1));
}

TEST_F(URLSessionTest, StreamsTheHeadFirstAndEachChunkAsItComes) {
  service.script("/", {.chunks = {{"one", "two"}}, .hold = Answer::Hold::chunks, .ending = Ending::truncate});
  auto [bytes, response] = runMainLoop(session.bytes(get()));
  EXPECT_EQ(response.asHTTP()->statusCode, 200);
  for (const char* chunk : {"one", "two"}) {
    service.release();
    EXPECT_EQ(runMainLoop(bytes.next()), chunk);
  }
  EXPECT_EQ(failureOf<URLError>(bytes.next()).code(), Code::networkConnectionLost);
}

TEST_F(URLSessionTest, ASlowReaderHoldsTheServerBackWithoutTimingOut) {
  constexpr std::size_t size = 60'000'000;
  service.script("/", {.body = "0123456789", .repeat = size / 10});
  auto [bytes, response] = runMainLoop(session.bytes({.url = service.url("/"), .timeoutInterval = 3s}));
  std::this_thread::sleep_for(3200ms);

  std::size_t total = 0;
  while (auto chunk = runMainLoop(bytes.next())) {
    ASSERT_LT(chunk->size(), 2'000'000);
    ASSERT_EQ(chunk->front(), '0' + total % 10);
    total += chunk->size();
  }
  EXPECT_EQ(total, size);
}

TEST_F(URLSessionTest, EveryKindOfCancellationStopsTheTransfer) {
  service.script("/head", {.raw = "", .ending = Ending::stall});
  service.script("/body", {.body = "x", .ending = Ending::stall, .times = Answer::always});
  service.script("/flood", {.body = "x", .repeat = 1'000'000'000});

  auto waiting = spawn(session.data(get("/head")));
  auto reading = spawn(readAll(runMainLoop(session.bytes(get("/body"))).bytes));
  auto cancelled = runMainLoop(session.bytes(get("/body"))).bytes;
  std::optional released = runMainLoop(session.bytes(get("/flood"))).bytes;
  ASSERT_TRUE(eventually([&] { return service.openAnswers() == 4; }));

  waiting.cancel();
  reading.cancel();
  cancelled.cancel();
  released.reset();

  EXPECT_EQ(failureOf<URLError>(waiting.value()).code(), Code::cancelled);
  EXPECT_EQ(failureOf<URLError>(reading.value()).code(), Code::cancelled);
  EXPECT_EQ(failureOf<URLError>(cancelled.next()).code(), Code::cancelled);
  EXPECT_TRUE(nothingIsOpen());
}

TEST_F(URLSessionTest, ADataTaskCompletesOnceAndLetsGoOfItsDelegate) {
  service.script("/", {.body = "body", .times = Answer::always});
  enum Way { allowed, refused, cancelledUnstarted };
  for (Way way : {allowed, refused, cancelledUnstarted}) {
    auto tally = std::make_shared<Tally>();
    if (way == refused) tally->disposition = Tally::ResponseDisposition::cancel;
    auto task = session.dataTask(get(), tally);
    if (way == cancelledUnstarted) task->cancel();
    task->resume();
    ASSERT_TRUE(eventually([&] { return tally->completions > 0 && tally.use_count() == 1; }));

    EXPECT_EQ(tally->completions, 1);
    EXPECT_EQ(tally->bytes, way == allowed ? 4 : 0);
    EXPECT_EQ(tally->error ? tally->error->as<URLError>()->code() : Code::unknown,
              way == allowed ? Code::unknown : Code::cancelled);
  }
}

TEST_F(URLSessionTest, AnExitHoldLastsUntilTheRequestIsOutAndNoLonger) {
  service.script("/", {.raw = "", .ending = Ending::stall, .times = 2});
  for (const URLRequest& request : {post(), get()}) {
    std::size_t before = service.requests().size();
    auto job = spawn(session.data(request, {}, ExitHold()));
    EXPECT_TRUE(ExitHold::awaitAll(20s));
    job.cancel();
    EXPECT_TRUE(eventually([&] { return service.requests().size() == before + 1; }));
  }
  spawn(session.data({*URL::parse("https://127.0.0.1:1")}, {}, ExitHold()));
  EXPECT_TRUE(ExitHold::awaitAll(20s));
}

TEST_F(URLSessionTest, TheProcessMayExitAtAnyPointOfATransfer) {
  service.script("/", {.body = "x", .repeat = 1'000'000'000, .times = Answer::always});
  auto exitAfter = [this](std::chrono::microseconds delay) {
    for (int count = 0; count < 8; ++count) session.dataTask(get(), std::make_shared<Tally>())->resume();
    std::this_thread::sleep_for(delay);
    std::exit(0);
  };
  for (auto delay = 50us; delay < 200ms; delay *= 2) EXPECT_EXIT(exitAfter(delay), ExitedWithCode(0), "");
}

TEST_F(URLSessionTest, AnExitStopsTheThreadInTheMiddleOfALongRound) {
  static std::atomic<int> heads = 0;
  struct Slow : Tally {
    ResponseDisposition didReceiveResponse(URLSessionDataTask&, URLResponse) override {
      ++heads;
      std::this_thread::sleep_for(200ms);
      return disposition;
    }
  };
  constexpr int transfers = 60;
  service.script("/", {.hold = Answer::Hold::head, .times = transfers});
  auto exitDuringTheRound = [this] {
    // Like OpenSSL's, this handler is older than the session's, and runs after it.
    std::atexit([] {
      int before = heads;
      std::this_thread::sleep_for(300ms);
      std::_Exit(heads == before ? 0 : 1);
    });
    for (int count = 0; count < transfers; ++count)
      session.dataTask(get(), std::make_shared<Slow>())->resume();
    while (service.openAnswers() < transfers) std::this_thread::sleep_for(10ms);
    service.release(transfers);
    while (heads < 3) std::this_thread::sleep_for(10ms);
    std::exit(2);
  };
  EXPECT_EXIT(exitDuringTheRound(), ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvo::platform
