/*
 * Runs a client and its token provider against a local HTTP service, so that tests see real
 * requests and real transfers. The session wrapper hands each data task to the shared session and,
 * when a test has set one of its switches, first puts a delegate of its own in front of the
 * client's. The client and the test share the logger and the session, so a test can change how
 * answers look after the client is built. When a test ends, the fixture checks that no transfer is
 * left open and that no credential reached the log.
 */
#pragma once

#include <gmock/gmock.h>
#include <sys/mman.h>

#include "ai/connector/QuorvoAIClient.h"
#include "ai/connector/errors/WebServiceError.h"
#include "ai/connector/token/VendorTokenProvider.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/connector/RecordingAILogger.h"
#include "tests/support/connector/TokenSources.h"
#include "tests/support/service/LocalService.h"

namespace quorvo::test {

/// The real session, which notes what the server cannot see, and can pass an answer off as not HTTP or its
/// body off as a longer one.
class ObservedSession final : public platform::URLSession {
 public:
  std::shared_ptr<platform::URLSessionDataTask> dataTask(
      platform::URLRequest request, std::shared_ptr<platform::URLSessionDataDelegate> delegate) override {
    // Read before the request is moved away below. A request without a time-out shows here as
    // INFINITY.
    lastTimeout = request.timeoutInterval.count();
    if (answersAreNotHTTP) delegate = std::make_shared<NotHTTP>(std::move(delegate));
    // With both switches set, this wrapper is the outer one: it meets the transfer's data first
    // and passes it to the one above, which drops it.
    if (std::size_t zeros = firstChunkIsZeros) delegate = std::make_shared<Zeros>(std::move(delegate), zeros);
    return shared()->dataTask(std::move(request), std::move(delegate));
  }

  std::atomic<double> lastTimeout = 0;
  // Read when a task starts, so a change leaves the transfers already under way as they are.
  std::atomic<bool> answersAreNotHTTP = false;
  /// Passes the first chunk of each body off as this many zeros, which cost nothing while nobody writes them:
  /// an answer as long as any limit, at once.
  std::atomic<std::size_t> firstChunkIsZeros = 0;

 private:
  struct NotHTTP final : platform::URLSessionDataDelegate {
    using DataTask = platform::URLSessionDataTask;

    explicit NotHTTP(std::shared_ptr<URLSessionDataDelegate> delegate) : inner(std::move(delegate)) {}

    ResponseDisposition didReceiveResponse(DataTask& task, platform::URLResponse response) override {
      // Built from the URL alone, the response carries no status or headers to pass for HTTP.
      return inner->didReceiveResponse(task, platform::URLResponse(response.url()));
    }
    void didReceiveData(DataTask&, std::string_view) override {}
    void didComplete(DataTask& task, std::optional<AnyError> error) override {
      inner->didComplete(task, error);
    }

    std::shared_ptr<URLSessionDataDelegate> inner;
  };

  struct Zeros final : platform::URLSessionDataDelegate {
    using DataTask = platform::URLSessionDataTask;

    Zeros(std::shared_ptr<URLSessionDataDelegate> delegate, std::size_t count)
        : inner(std::move(delegate)), count(count) {}

    ResponseDisposition didReceiveResponse(DataTask& task, platform::URLResponse response) override {
      return inner->didReceiveResponse(task, std::move(response));
    }
    void didReceiveData(DataTask& task, std::string_view chunk) override {
      // False for the first chunk only, whose own bytes are thrown away; later chunks go through
      // unchanged.
      if (std::exchange(isPast, true)) return inner->didReceiveData(task, chunk);
      // Read-only, so a write would fault instead of quietly costing memory, and without reserve,
      // so that a huge count is not charged up front.
      void* zeros = mmap(nullptr, count, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (zeros == MAP_FAILED) throw std::bad_alloc();
      // Unmaps also when the delegate throws. The view is good only during the call, so the
      // delegate has to copy what it keeps.
      std::unique_ptr<void, std::function<void(void*)>> mapping(zeros,
                                                                [this](void* at) { munmap(at, count); });
      inner->didReceiveData(task, {static_cast<const char*>(zeros), count});
    }
    void didComplete(DataTask& task, std::optional<AnyError> error) override {
      inner->didComplete(task, std::move(error));
    }

    std::shared_ptr<URLSessionDataDelegate> inner;
    const std::size_t count;
    bool isPast = false;
  };
};

/// A client with the real token provider, against the local service.
class ConnectorFixture : public testing::Test {
 protected:
  using ErrorType = WebServiceError::ErrorType;

  ConnectorFixture() { client.set({.authConfiguration = {"client", "s3cret"}}); }

  ~ConnectorFixture() override {
    // The test body's locals and a derived fixture's members are gone by now, so a count that
    // never falls to zero means a transfer that nobody stopped. The service may notice a close
    // late, hence the wait.
    EXPECT_TRUE(eventually([this] { return service.openAnswers() == 0; })) << "a transfer is still open";
    EXPECT_THAT(logger->lines(), testing::Each(hasNoCredential()));
  }

  static testing::Matcher<std::string> hasNoCredential() {
    return testing::Not(testing::ContainsRegex("access-[0-9]|refresh-[0-9]|code-[0-9]|s3cret"));
  }

  /// The error that a task ends with, which may show no credential.
  template <class E = WebServiceError, class Body>
  static E failure(Body body) {
    E error = failureOf<E>(std::move(body));
    EXPECT_THAT(platform::Error(error).description(), hasNoCredential());
    return error;
  }

  // Needs at least one request, since an empty list has no last element.
  RecordedRequest lastRequest() { return service.requests().back(); }
  /// As in "GET /ai/v1/videos/1?variant=video".
  std::string lastRequestLine() {
    RecordedRequest request = lastRequest();
    return request.method + ' ' + request.path + (request.query.empty() ? "" : '?' + request.query);
  }

  // The order matters: the client's initializer uses the four members before it, and it is
  // destroyed before them.
  LocalService service;
  std::shared_ptr<RecordingAILogger> logger = std::make_shared<RecordingAILogger>();
  std::shared_ptr<ObservedSession> session = std::make_shared<ObservedSession>();
  std::shared_ptr<VendorTokenProvider> tokens =
      std::make_shared<VendorTokenProvider>(std::make_shared<CountingCodeProvider>(), service.url("/auth"),
                                            std::make_shared<MemorySecureStorage>(), logger);
  QuorvoAIClient client{service.url(), tokens, logger, session};
};

inline constexpr char paymentRequired[] =
    R"({"statusCode":402,"message":"Top up","timestamp":"now","code":"NO_CREDITS",)"
    R"("errors":[{"metadata":{"paymentUrl":"https://pay.example/x"}}]})";

}  // namespace quorvo::test
