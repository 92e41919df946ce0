#pragma once

#include <functional>

#include "platform/dispatch/AsyncStream.h"

namespace quorvo {

/// The events of a streamed call, held by `std::shared_ptr`. Cancelling or releasing it stops the request.
/// One consumer reads at a time; `cancel` is callable from any thread.
template <class Element>
class CancellableAsyncStream {
 public:
  /// Does not keep the stream that made it alive.
  struct Iterator {
    platform::AsyncStream<Element> iterator;

    Task<std::optional<Element>> next() const { return iterator.next(); }
  };

  /// `onCancel` runs on every `cancel` and once more on release, so it must bear repeating.
  CancellableAsyncStream(platform::AsyncStream<Element> stream, std::function<void()> onCancel)
      : onCancel_(std::move(onCancel)), stream_(std::move(stream)) {}
  CancellableAsyncStream(const CancellableAsyncStream&) = delete;
  ~CancellableAsyncStream() { cancel(); }

  /// The next event, or nothing at the end. Throws the error that the stream ended with.
  Task<std::optional<Element>> next() const { return stream_.next(); }
  Iterator makeAsyncIterator() const { return {stream_}; }

  void cancel() const { onCancel_(); }

 private:
  std::function<void()> onCancel_;
  platform::AsyncStream<Element> stream_;
};

}  // namespace quorvo
