#include "platform/dispatch/DispatchQueue.h"

#include "platform/base/Immortal.h"
#include "platform/dispatch/ThreadPool.h"

namespace quorvo::platform {

constinit thread_local const DispatchQueue::Presence* DispatchQueue::innermost = nullptr;

DispatchQueue::DispatchQueue(std::string label, Queue target)
    : label_(std::move(label)),
      target_(std::move(target)),
      serialAbove_(!target_ || target_->isSerial() ? target_.get() : target_->serialAbove_) {}

const Queue& DispatchQueue::global() {
  static auto& queue = immortal<Queue>(concurrent("global"));
  return queue;
}

bool DispatchQueue::isCurrent() const {
  for (const Presence* presence = innermost; presence; presence = presence->outer_)
    for (const DispatchQueue* queue = presence->queue_; queue; queue = queue->serialAbove_)
      if (queue == this) return true;
  return false;
}

void DispatchQueue::runAbove(Work work) {
  if (serialAbove_)
    serialAbove_->async(std::move(work));
  else
    runOnPool(std::move(work));
}

DispatchQueue* DispatchQueue::enterUpwards(Access access) {
  DispatchQueue* queue = this;
  for (; queue && !queue->isCurrent(); queue = queue->serialAbove_) queue->enter(access);
  return queue;
}

DispatchQueue::Turn::Turn(DispatchQueue& queue, Access access)
    : queue_(queue), access_(access), firstNotEntered_(queue.enterUpwards(access)), presence_(queue) {}

DispatchQueue::Turn::~Turn() {
  for (DispatchQueue* queue = &queue_; queue != firstNotEntered_;)
    std::exchange(queue, queue->serialAbove_)->leave(access_);
}

}  // namespace quorvo::platform
