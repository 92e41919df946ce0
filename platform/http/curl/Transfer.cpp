/*
 * Carries one request to its delegate's didComplete, through one exchange for each redirect and
 * one for the final answer. The public calls set atomic flags, which attend reads on the loop's
 * thread to start, pause or time out the exchange. The exchange hands back the head and body, and
 * conclude then either completes the transfer or readies the next request, which the next attend
 * starts. Errors thrown in attend or conclude end in complete.
 */
#include "platform/http/curl/Transfer.h"

#include <utility>

#include "platform/base/Limits.h"
#include "platform/dispatch/Thread.h"
#include "platform/http/curl/RequestRules.h"
#include "platform/http/curl/TransferLoop.h"

namespace quorvo::platform {

void Transfer::resume() {
  isSuspended_ = false;
  alertLoop();
}

// Does not wake the loop, so the pause takes effect at the next attend.
void Transfer::suspend() { isSuspended_ = true; }

// A transfer that was never resumed is submitted here, so its delegate still hears of the
// cancellation.
void Transfer::cancel() {
  isCancelled_ = true;
  alertLoop();
  // Once it is with the loop, so that a round which looks for it also finds it.
  loop_.noteCancellation();
}

bool Transfer::completeIfCancelled() {
  if (!isCancelled_) return false;
  complete(URLError(URLError::Code::cancelled, request_.url));
  return true;
}

void Transfer::alertLoop() {
  // The exchange lets just one caller add the transfer, even when resume and cancel race.
  if (isSubmitted_.exchange(true))
    loop_.wake();
  else
    loop_.add(shared_from_this());
}

Seconds Transfer::attend(void* multi, Instant now) {
  try {
    checkNotCancelled();
    if (!exchange_) {
      checkSendable(request_);
      exchange_.emplace(multi, request_, static_cast<Receiver&>(*this));
    }
    reportIfSent();

    bool isSuspended = isSuspended_;
    exchange_->setPaused(isSuspended);
    if (isSuspended) {
      // Suspended time does not count: the first attend after a resume starts the full time-out
      // anew.
      idleSince_.reset();
      return Seconds::max();
    }
    // A redirect's body is dropped, so it is no progress: one that trickles times out as silence would.
    if (std::int64_t progress = exchange_->progress() - droppedBytes_; progress != progress_ || !idleSince_) {
      progress_ = progress;
      idleSince_ = now;
    }
    // The limit is on silence, not on the whole transfer: with 60 s allowed and the last progress
    // 45 s ago, 15 s are left.
    Seconds left = request_.timeoutInterval - (now - *idleSince_);
    if (left <= Seconds::zero()) throw URLError(URLError::Code::timedOut, request_.url);
    return left;
  } catch (...) {
    complete(AnyError::current());
    return Seconds::max();
  }
}

void Transfer::conclude(int result) {
  try {
    exchange_->checkResult(result);
    // Clears the status too, or the next answer's body would be dropped as a redirect's.
    if (auto status = std::exchange(redirectStatus_, std::nullopt)) return followRedirect(*status);
    complete(std::nullopt);
  } catch (...) {
    complete(AnyError::current());
  }
}

void Transfer::complete(std::optional<AnyError> error) {
  exchange_.reset();
  request_.httpBody.reset();
  // The delegate is gone before didComplete runs, so isComplete already holds there. A second call
  // would go through null, so complete must run once.
  runGuarded([&] { std::exchange(delegate_, nullptr)->didComplete(*this, std::move(error)); });
}

void Transfer::checkNotCancelled() const {
  if (isCancelled_) throw URLError(URLError::Code::cancelled, request_.url);
}

void Transfer::reportIfSent() {
  if (isReportedSent_ || !exchange_->isSent()) return;
  isReportedSent_ = true;
  delegate_->didSendRequest(*this);
}

void Transfer::followRedirect(std::int64_t statusCode) {
  if (++redirects_ > mostRedirects) throw URLError(URLError::Code::httpTooManyRedirects, request_.url);
  // Read first, since the exchange that knows the target is destroyed next.
  URL target = exchange_->redirectTarget();
  exchange_.reset();
  idleSince_.reset();
  droppedBytes_ = 0;
  request_ = redirected(std::move(request_), statusCode, std::move(target));
}

void Transfer::receiveHead(HTTPURLResponse head) {
  // The head may arrive before attend has seen the request as sent; this keeps didSendRequest
  // ahead of didReceiveResponse.
  reportIfSent();
  if (isRedirect(head)) {
    redirectStatus_ = head.statusCode;
    return;
  }
  constexpr auto allow = URLSessionDataDelegate::ResponseDisposition::allow;
  // Any answer but allow counts as a cancellation, so the transfer ends with the cancelled error.
  if (!isCancelled_ && delegate_->didReceiveResponse(*this, std::move(head)) != allow) isCancelled_ = true;
  checkNotCancelled();
}

void Transfer::receiveBody(std::string_view chunk) {
  checkNotCancelled();
  if (!redirectStatus_) return delegate_->didReceiveData(*this, chunk);
  droppedBytes_ += static_cast<std::int64_t>(chunk.size());
  if (std::cmp_greater(droppedBytes_, mostRedirectBodyBytes))
    throw URLError(URLError::Code::badServerResponse, request_.url);
}

void Transfer::didStep() noexcept { loop_.parkIfHalted(); }

}  // namespace quorvo::platform
