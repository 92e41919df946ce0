#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/http/URLSessionDataTask.h"
#include "platform/http/curl/Exchange.h"

namespace quorvo::platform {

class TransferLoop;

/// The real session's data task: an exchange, and one more for each redirect.
///
/// Other threads only note what they want and wake the loop, whose thread does everything else.
class Transfer final : public URLSessionDataTask,
                       public std::enable_shared_from_this<Transfer>,
                       private Exchange::Receiver {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  Transfer(TransferLoop& loop, URLRequest request, std::shared_ptr<URLSessionDataDelegate> delegate)
      : loop_(loop), request_(std::move(request)), delegate_(std::move(delegate)) {}

  void resume() override;
  void suspend() override;
  void cancel() override;

  /// Starts, pauses, cancels or times out the exchange, as is due.
  /// Gives the time until it must be asked again.
  Seconds attend(void* multi, Instant now);
  bool owns(const void* handle) const { return exchange_ && exchange_->handle() == handle; }
  /// libcurl has ended the exchange with this result.
  void conclude(int result);
  void complete(std::optional<AnyError> error);
  bool isComplete() const { return delegate_ == nullptr; }
  /// Completes it with its cancellation if it has one, before it has an exchange. Gives whether it did.
  bool completeIfCancelled();

 private:
  void alertLoop();
  void checkNotCancelled() const;
  void reportIfSent();
  void followRedirect(std::int64_t statusCode);
  void receiveHead(HTTPURLResponse head) override;
  void receiveBody(std::string_view chunk) override;
  void didStep() noexcept override;

  TransferLoop& loop_;
  std::atomic<bool> isSubmitted_ = false;
  std::atomic<bool> isSuspended_ = false;
  std::atomic<bool> isCancelled_ = false;

  URLRequest request_;
  std::shared_ptr<URLSessionDataDelegate> delegate_;
  std::optional<Exchange> exchange_;
  /// Set while the answer that is arriving is a redirect.
  std::optional<std::int64_t> redirectStatus_;
  /// Of the redirect's body so far, which is held to a limit, since nothing else ends one that never ends.
  std::int64_t droppedBytes_ = 0;
  int redirects_ = 0;
  bool isReportedSent_ = false;
  std::int64_t progress_ = 0;
  /// Absent while the time-out rests.
  std::optional<Instant> idleSince_;
};

}  // namespace quorvo::platform
