/*
 * Offers a transfer as an awaited call in two ways: `data` gathers the body before it returns,
 * while `bytes` returns at the head and passes the body on as it comes. Both first check for
 * cancellation, then hand the caller's continuation to a delegate, make a task with `dataTask` and
 * start it. From then on the delegate's callbacks resume or fail the caller. They use no lock,
 * since they come one at a time on one thread.
 */
#include "platform/http/URLSession.h"

#include <algorithm>
#include <charconv>

#include "platform/http/FailureBody.h"

namespace quorvo::platform {
namespace {

/// The room to set aside for a body. A server may announce any length, so past a point it is not believed.
std::size_t expectedLength(const URLResponse& response) {
  const HTTPURLResponse* head = response.asHTTP();
  std::string digits = head ? head->headers.value("Content-Length").value_or("") : "";
  std::size_t length = 0;
  // Without leading digits, or with a number too large for the type, `from_chars` leaves `length`
  // at 0, so no room is set aside in advance.
  std::from_chars(digits.data(), digits.data() + digits.size(), length);
  return std::min(length, mostBelievedContentLength);
}

class WholeAnswerDelegate final : public URLSessionDataDelegate {
 public:
  WholeAnswerDelegate(Continuation<URLSession::WholeAnswer> caller, BodyLimit limit,
                      std::optional<ExitHold> untilSent)
      : caller_(std::move(caller)), limit_(limit), untilSent_(std::move(untilSent)) {}

  void didSendRequest(URLSessionDataTask&) override { untilSent_.reset(); }

  ResponseDisposition didReceiveResponse(URLSessionDataTask&, URLResponse response) override {
    const HTTPURLResponse* head = response.asHTTP();
    if (head && !head->isSuccess())
      failureBody_.emplace(std::min(limit_.mostBytes, limit_.mostBytesOfFailure));
    else
      body_.reserve(std::min(expectedLength(response), limit_.mostBytes));
    // Moved last, since `head` points into `response`.
    response_ = std::move(response);
    return ResponseDisposition::allow;
  }

  void didReceiveData(URLSessionDataTask& task, std::string_view chunk) override {
    // Drops whatever still arrives after the cut below has cancelled the task.
    if (isCut_) return;
    if (failureBody_) {
      isCut_ = !failureBody_->add(chunk);
      if (isCut_) task.cancel();
      return;
    }
    // `body_` never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and 90
    // bytes held, 10 more fit and 11 end the transfer.
    if (chunk.size() > limit_.mostBytes - body_.size())
      throw URLError(URLError::Code::badServerResponse, response_.url());
    makeRoom(body_.size() + chunk.size());
    body_ += chunk;
  }

  void didComplete(URLSessionDataTask&, std::optional<AnyError> error) override {
    untilSent_.reset();
    // After a cut, the error comes from this delegate's own `cancel`, so it is dropped and the
    // caller gets the shortened body as an answer.
    if (error && !isCut_) return caller_.fail(std::move(*error));
    if (failureBody_) body_ = failureBody_->take();
    caller_.resume(URLSession::WholeAnswer{Data(std::move(body_)), std::move(response_)});
  }

 private:
  /// The room grows to the limit halved as often as the body still fits in it. The copy that growing makes
  /// is then never more than half of the new room, so a body that reaches its limit never needed more.
  void makeRoom(std::size_t size) {
    // A size of 0 returns here; the loop below would never end on it. With a limit of 64 and a
    // size of 10, the room goes from 64 to 32 to 16 and stops, as 8 is too small.
    if (size <= body_.capacity()) return;
    std::size_t room = limit_.mostBytes;
    while (room / 2 >= size) room /= 2;
    body_.reserve(room);
  }

  Continuation<URLSession::WholeAnswer> caller_;
  const BodyLimit limit_;
  std::optional<ExitHold> untilSent_;
  URLResponse response_{URL()};
  std::string body_;
  /// That of a failing status, which is cut at its limit rather than failed there.
  std::optional<FailureBody> failureBody_;
  bool isCut_ = false;
};

class StreamedAnswerDelegate final : public URLSessionDataDelegate {
 public:
  explicit StreamedAnswerDelegate(Continuation<URLSession::StreamedAnswer> caller)
      : caller_(std::move(caller)) {}

  void setTask(std::weak_ptr<URLSessionDataTask> task) { task_ = std::move(task); }

  ResponseDisposition didReceiveResponse(URLSessionDataTask&, URLResponse response) override {
    auto [bytes, body] = AsyncBytes::make(task_);
    body_ = std::move(body);
    caller_.resume(URLSession::StreamedAnswer{std::move(bytes), std::move(response)});
    return ResponseDisposition::allow;
  }

  void didReceiveData(URLSessionDataTask&, std::string_view chunk) override {
    if (body_) body_->yield(chunk);
  }

  void didComplete(URLSessionDataTask&, std::optional<AnyError> error) override {
    // Once the head has come, the caller has already been resumed, so a later error goes to the
    // reader of the bytes instead.
    if (body_)
      body_->finish(std::move(error));
    else if (error)
      caller_.fail(std::move(*error));
  }

 private:
  Continuation<URLSession::StreamedAnswer> caller_;
  // Weak, because the task holds its delegate until completion and a strong pointer back would
  // close a cycle.
  std::weak_ptr<URLSessionDataTask> task_;
  std::optional<AsyncBytes::Producer> body_;
};

/// Starts a task and gives the action that cancels it.
Work start(std::shared_ptr<URLSessionDataTask> task) {
  task->resume();
  return [task = std::move(task)] { task->cancel(); };
}

Task<> failIfCancelled(const URL& url) {
  if ((co_await cancellationToken()).stop_requested()) throw URLError(URLError::Code::cancelled, url);
}

}  // namespace

Task<URLSession::WholeAnswer> URLSession::data(URLRequest request, BodyLimit limit,
                                               std::optional<ExitHold> untilSent) {
  co_await failIfCancelled(request.url);
  co_return co_await withContinuation<WholeAnswer>([&](Continuation<WholeAnswer> caller) {
    auto delegate = std::make_shared<WholeAnswerDelegate>(std::move(caller), limit, std::move(untilSent));
    return start(dataTask(std::move(request), std::move(delegate)));
  });
}

Task<URLSession::StreamedAnswer> URLSession::bytes(URLRequest request) {
  co_await failIfCancelled(request.url);
  co_return co_await withContinuation<StreamedAnswer>([&](Continuation<StreamedAnswer> caller) {
    auto delegate = std::make_shared<StreamedAnswerDelegate>(std::move(caller));
    auto task = dataTask(std::move(request), delegate);
    // Must come before the start, since `didReceiveResponse` passes this pointer to
    // `AsyncBytes::make`.
    delegate->setTask(task);
    return start(std::move(task));
  });
}

}  // namespace quorvo::platform
