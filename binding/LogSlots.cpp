#include "binding/LogSlots.h"

#include "platform/base/Immortal.h"

namespace quorvo {

LogSlots& LogSlots::shared() {
  static auto& slots = platform::immortal<LogSlots>();
  return slots;
}

void LogSlots::clear() {
  std::lock_guard lock(mutex_);
  logHandleThreadSafeCallback_.erase(std::this_thread::get_id());
}

void LogSlots::fill(platform::ThreadSafeCallback callback) {
  std::lock_guard lock(mutex_);
  logHandleThreadSafeCallback_.emplace(std::this_thread::get_id(), std::move(callback));
}

void LogSlots::forward(const std::string& line, QuorvoLogLevel level) {
  std::lock_guard lock(mutex_);
  // A function that takes no more lines belonged to an environment that has ended.
  std::erase_if(logHandleThreadSafeCallback_, [&](const auto& slot) {
    return slot.second(line, std::to_underlying(level)) == platform::ThreadSafeCallback::Outcome::ended;
  });
}

}  // namespace quorvo
