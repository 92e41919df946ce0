#include "platform/application/WindowRestoration.h"

#include <mutex>

#include "platform/base/Immortal.h"

namespace quorvo::platform {
namespace {

struct Slot {
  std::mutex mutex;
  WindowRestoration::Handler handler;
};

Slot& slot() {
  static auto& slot = immortal<Slot>();
  return slot;
}

}  // namespace

void WindowRestoration::replaceHandler(Handler handler) {
  std::lock_guard lock(slot().mutex);
  slot().handler.swap(handler);
}

bool WindowRestoration::restoreWindow(const std::string& identifier, const Data& state,
                                      Completion completion) {
  std::unique_lock lock(slot().mutex);
  Handler handler = slot().handler;
  lock.unlock();
  return handler && handler(identifier, state, std::move(completion));
}

}  // namespace quorvo::platform
