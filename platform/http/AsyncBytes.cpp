/*
 * Passes a transfer's bytes from its writing end to one reading coroutine through a locked buffer.
 * `next` parks a continuation there, is woken by data or an ending, and takes all that has
 * gathered. The unread amount steers the transfer: a full buffer suspends it, and the next take
 * resumes it.
 */
#include "platform/http/AsyncBytes.h"

#include <mutex>

#include "platform/base/Limits.h"
#include "platform/http/URLError.h"

namespace quorvo::platform {

/// Two strings that change places: the network fills one while the reader has the other.
class AsyncBytes::Buffer {
 public:
  explicit Buffer(std::weak_ptr<URLSessionDataTask> task) : task_(std::move(task)) {}

  void append(std::string_view chunk) {
    std::unique_lock lock(mutex_);
    if (ending_ || chunk.empty()) return;
    arrived_ += chunk;
    // The chunk is kept whole even past the limit: 200 KiB unread and 100 KiB more make 300 KiB,
    // and then the transfer is suspended.
    if (isFull()) tellTask(&URLSessionDataTask::suspend);
    wakeReader(lock);
  }

  void finish(Outcome<> ending) {
    std::unique_lock lock(mutex_);
    if (!ending_) ending_ = std::move(ending);
    wakeReader(lock);
  }

  void cancel() {
    std::unique_lock lock(mutex_);
    if (ending_) return;
    ending_ = std::unexpected<AnyError>(URLError(URLError::Code::cancelled));
    arrived_.clear();
    tellTask(&URLSessionDataTask::cancel);
    wakeReader(lock);
  }

  /// Resumes the reader once there is something to take.
  void notify(Continuation<> reader) {
    std::unique_lock lock(mutex_);
    reader_ = std::move(reader);
    if (ending_ || !arrived_.empty()) wakeReader(lock);
  }

  std::optional<std::string_view> take() {
    std::lock_guard lock(mutex_);
    // Asked before the swap, which empties `arrived_`; afterwards a suspended transfer would never
    // be resumed.
    if (isFull()) tellTask(&URLSessionDataTask::resume);
    taken_.clear();
    taken_.swap(arrived_);
    if (!taken_.empty()) return taken_;
    // Reached only when nothing is left to read, so buffered bytes come before the error.
    if (ending_) valueOrThrow(*ending_);
    return std::nullopt;
  }

 private:
  bool isFull() const { return arrived_.size() >= mostUnreadStreamBytes; }

  /// Called with the lock held, so that a suspension cannot overtake the resumption that answers it.
  void tellTask(void (URLSessionDataTask::*order)()) {
    if (auto task = task_.lock()) (*task.*order)();
  }

  void wakeReader(std::unique_lock<std::mutex>& lock) {
    auto reader = std::exchange(reader_, std::nullopt);
    // Unlocked first, since the resumed reader may go straight into `take`, which locks the same
    // mutex.
    lock.unlock();
    if (reader) reader->resume();
  }

  const std::weak_ptr<URLSessionDataTask> task_;
  std::mutex mutex_;
  std::string arrived_;
  std::string taken_;
  std::optional<Outcome<>> ending_;
  std::optional<Continuation<>> reader_;
};

void AsyncBytes::Producer::yield(std::string_view chunk) const { buffer_->append(chunk); }

void AsyncBytes::Producer::finish(std::optional<AnyError> error) const {
  buffer_->finish(error ? Outcome<>(std::unexpect, std::move(*error)) : Outcome<>());
}

std::pair<AsyncBytes, AsyncBytes::Producer> AsyncBytes::make(std::weak_ptr<URLSessionDataTask> task) {
  auto buffer = std::make_shared<Buffer>(std::move(task));
  // Counts the reading handles apart from the producer's pointer, so the last of them to go
  // cancels even while the producer still holds the buffer.
  std::shared_ptr<Buffer> readingEnd(buffer.get(), [buffer](Buffer*) { buffer->cancel(); });
  return {AsyncBytes(std::move(readingEnd)), Producer(std::move(buffer))};
}

void AsyncBytes::cancel() const { buffer_->cancel(); }

Task<std::optional<std::string_view>> AsyncBytes::nextOf(std::shared_ptr<Buffer> buffer) {
  // If the stop was requested already, this cancels at once; `notify` then finds the ending and
  // `take` throws.
  std::stop_callback onCancel(co_await cancellationToken(), [&buffer] { buffer->cancel(); });
  co_await withContinuation([&buffer](Continuation<> reader) { buffer->notify(std::move(reader)); });
  co_return buffer->take();
}

}  // namespace quorvo::platform
