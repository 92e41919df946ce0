/*
 * Hands coroutines to queues as work items; an ended task whose caller shares its queue continues
 * the caller directly instead.
 */
#include "platform/dispatch/Task.h"

namespace quorvo::platform::detail {

void resumeOnQueue(Queue queue, std::coroutine_handle<> coroutine) {
  queue->async([coroutine] { coroutine.resume(); });
}

std::coroutine_handle<> PromiseBase::handBack() noexcept {
  if (*context.queue == *callerQueue_) return caller_;
  resumeOnQueue(*callerQueue_, caller_);
  return std::noop_coroutine();
}

}  // namespace quorvo::platform::detail
