#pragma once

#include <deque>
#include <optional>

#include "metrics-core/buffering/BufferingMetricsStore.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo {

/// Past its capacity it drops the oldest messages; a negative capacity keeps none. Callable from any thread.
template <MetricsMessage Message>
class InMemoryMetricsStore final : public BufferingMetricsStore<Message> {
 public:
  /// The initial messages are not trimmed.
  explicit InMemoryMetricsStore(const std::vector<Message>& messages = {},
                                std::optional<std::int64_t> maxCapacity = std::nullopt)
      : messages_(messages.begin(), messages.end()), maxCapacity_(maxCapacity) {}

  void store(const std::vector<Message>& messages) override {
    queue_->sync([&] {
      messages_.insert(messages_.end(), messages.begin(), messages.end());
      while (maxCapacity_ && !messages_.empty() && std::ssize(messages_) > *maxCapacity_)
        messages_.pop_front();
    });
  }

  std::vector<Message> fetchAll() override {
    return queue_->sync([this] { return std::vector<Message>(messages_.begin(), messages_.end()); });
  }

  void removeAll() override {
    queue_->sync([this] { messages_.clear(); });
  }

  std::int64_t count() override {
    return queue_->sync([this] { return std::ssize(messages_); });
  }

 private:
  std::deque<Message> messages_;
  const platform::Queue queue_ = platform::DispatchQueue::serial("com.dunmir.InMemoryMetricsStore");
  const std::optional<std::int64_t> maxCapacity_;
};

}  // namespace quorvo
