#pragma once

#include <functional>
#include <utility>

namespace quorvo::platform {

/// Keeps a timer or an observer going, and ends it when destroyed or cancelled.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::move_only_function<void()> end) : end_(std::move(end)) {}
  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  Subscription& operator=(Subscription other) noexcept {
    end_.swap(other.end_);
    return *this;
  }
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }

  /// Lets it go on without an owner.
  void detach() { end_ = nullptr; }

 private:
  std::move_only_function<void()> end_;
};

}  // namespace quorvo::platform
