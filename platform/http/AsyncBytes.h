#pragma once

#include <memory>

#include "platform/dispatch/Continuation.h"
#include "platform/http/URLSessionDataTask.h"

namespace quorvo::platform {

/// The body of an answer as it arrives. A reader that falls behind suspends the transfer, so little is
/// buffered however fast the server is.
///
/// A copyable handle; one reader at a time. The transfer is cancelled when the last copy is gone.
class AsyncBytes {
  class Buffer;

 public:
  /// The writing end, for a task's delegate. Callable from any thread.
  class Producer {
   public:
    void yield(std::string_view chunk) const;
    /// The reader still gets what is buffered, then the error or the end. Only the first call counts.
    void finish(std::optional<AnyError> error = std::nullopt) const;

   private:
    friend class AsyncBytes;
    explicit Producer(std::shared_ptr<Buffer> buffer) : buffer_(std::move(buffer)) {}

    std::shared_ptr<Buffer> buffer_;
  };

  /// The two ends for the body of `task`, which they do not keep alive.
  static std::pair<AsyncBytes, Producer> make(std::weak_ptr<URLSessionDataTask> task);

  /// All that has arrived since the last call, never empty and valid until the next; nothing at the end.
  /// Throws the transfer's error. Cancelling the calling task cancels the transfer.
  Task<std::optional<std::string_view>> next() const { return nextOf(buffer_); }

  /// Stops the transfer; the reader gets the `cancelled` error. Callable from any thread.
  void cancel() const;

 private:
  explicit AsyncBytes(std::shared_ptr<Buffer> buffer) : buffer_(std::move(buffer)) {}

  static Task<std::optional<std::string_view>> nextOf(std::shared_ptr<Buffer> buffer);

  std::shared_ptr<Buffer> buffer_;
};

}  // namespace quorvo::platform
