#pragma once

#include <memory>
#include <string>

#include "platform/dispatch/Thread.h"

namespace quorvo::platform {

class DispatchQueue;
using Queue = std::shared_ptr<DispatchQueue>;

/// Runs work items in the order of their submission: one at a time if serial, else side by side.
///
/// Everything beneath a serial target runs one item at a time. A concurrent target restrains nothing:
/// its barriers order its own items only. Callable from any thread; submitted work keeps the queue alive.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
 public:
  static Queue serial(std::string label, Queue target = nullptr);
  static Queue concurrent(std::string label, Queue target = nullptr);
  /// For work that needs no order.
  static const Queue& global();
  /// The main thread's. Its items wait while there is no main thread.
  static const Queue& main();

  virtual ~DispatchQueue() = default;

  const std::string& label() const { return label_; }
  const Queue& target() const { return target_; }
  virtual bool isSerial() const = 0;

  /// Whether the caller is inside an item of this queue.
  bool isCurrent() const;

  void async(Work work) { submit(std::move(work), Access::shared); }
  /// The item runs alone: after all earlier ones, before all later ones.
  void asyncBarrier(Work work) { submit(std::move(work), Access::exclusive); }

  /// Waits its turn, then runs `body` on the caller's thread. From inside the queue it runs at once.
  template <class Body>
  decltype(auto) sync(Body&& body) {
    Turn turn(*this, Access::shared);
    return std::forward<Body>(body)();
  }

  template <class Body>
  decltype(auto) syncBarrier(Body&& body) {
    Turn turn(*this, Access::exclusive);
    return std::forward<Body>(body)();
  }

 protected:
  enum class Access { shared, exclusive };

  /// Marks the calling thread as inside a queue.
  class Presence {
   public:
    explicit Presence(const DispatchQueue& queue) : queue_(&queue), outer_(innermost) { innermost = this; }
    Presence(const Presence&) = delete;
    ~Presence() { innermost = outer_; }

   private:
    friend class DispatchQueue;
    const DispatchQueue* queue_;
    const Presence* outer_;
  };

  DispatchQueue(std::string label, Queue target);

  /// Hands work that is due to the nearest serial queue above, else to the pool.
  void runAbove(Work work);
  bool hasSerialAbove() const { return serialAbove_ != nullptr; }

 private:
  /// A caller's turn on a queue and on the serial queues above it.
  class Turn {
   public:
    Turn(DispatchQueue& queue, Access access);
    Turn(const Turn&) = delete;
    ~Turn();

   private:
    DispatchQueue& queue_;
    Access access_;
    DispatchQueue* firstNotEntered_;
    Presence presence_;
  };

  virtual void submit(Work work, Access access) = 0;
  /// Blocks until it is the caller's turn.
  virtual void enter(Access access) = 0;
  virtual void leave(Access access) = 0;
  DispatchQueue* enterUpwards(Access access);

  static constinit thread_local const Presence* innermost;

  std::string label_;
  Queue target_;
  DispatchQueue* serialAbove_;
};

}  // namespace quorvo::platform
