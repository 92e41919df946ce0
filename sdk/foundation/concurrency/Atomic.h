#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/base/TypeName.h"
#include "sdk/foundation/concurrency/Queues.h"

namespace quorvo {

/// One value, guarded by a serial queue of its own. Callable from any thread; uncontended, an access costs
/// about as much as a lock. A body must not reach back into its own cell, or keep the reference it is given.
template <class Value>
class Atomic {
 public:
  Atomic() : value_() {}
  explicit Atomic(Value value) : value_(std::move(value)) {}
  Atomic(const Atomic&) = delete;

  /// A copy.
  Value value() const { return read(std::identity()); }

  /// A copy of a part: what a function makes of the value, or one field, as in `read(&State::delegate)`.
  template <std::invocable<const Value&> Look>
  auto read(Look&& look) const {
    return queue_->sync([&] { return std::invoke(look, value_); });
  }

  /// Runs `body` once, with the value to itself, and gives its result.
  template <std::invocable<Value&> Body>
  auto mutate(Body&& body) {
    return queue_->sync([&] { return body(value_); });
  }

  const platform::Queue& queue() const { return queue_; }

 private:
  static std::string valueName() {
    return std::same_as<Value, bool> ? "Bool" : platform::unqualifiedName(typeid(Value));
  }

  Value value_;
  const platform::Queue queue_ = makeSerialQueue("AtomicQueue-" + valueName(), rootQueue());
};

}  // namespace quorvo
