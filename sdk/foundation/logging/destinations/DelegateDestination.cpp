/*
 * Lines cross from the logger's queue to the main queue, while the handle, the level and the count
 * of waiting lines share one cell. `write` counts a line in before it dispatches; the block counts
 * it out, then formats it and calls the handle with the cell already released. A line whose block
 * finds no handle is dropped there.
 */
#include "sdk/foundation/logging/destinations/DelegateDestination.h"

namespace quorvo {

DelegateDestination::DelegateDestination(QuorvoLogLevel outputLevel, SharedLogFormatter formatter)
    : mutableState_({.outputLevel = outputLevel}), formatter_(std::move(formatter)) {}

bool DelegateDestination::hasLogHandle() const {
  return mutableState_.read([](const MutableState& state) { return state.logHandle != nullptr; });
}

void DelegateDestination::setLogHandle(LogHandle handle) {
  // An empty function is stored as a null pointer, because `hasLogHandle` and `write` test the
  // pointer alone.
  auto other = handle ? std::make_shared<const LogHandle>(std::move(handle)) : nullptr;
  mutableState_.mutate([&other](MutableState& state) { state.logHandle.swap(other); });
}

QuorvoLogLevel DelegateDestination::outputLevel() const {
  return mutableState_.read(&MutableState::outputLevel);
}

void DelegateDestination::setOutputLevel(QuorvoLogLevel level) {
  mutableState_.mutate([level](MutableState& state) { state.outputLevel = level; });
}

bool DelegateDestination::shouldLog(QuorvoLogLevel level, const LogUserInfo&) const {
  return level >= outputLevel();
}

void DelegateDestination::write(const LogDetails& details) {
  bool mayWait = mutableState_.mutate([](MutableState& state) {
    // Only without a handle is there a limit: a line that finds 999 waiting goes in as the 1000th,
    // and the next is dropped until a block has run.
    if (!state.logHandle && state.waitingLines >= unclaimedLinesLimit) return false;
    ++state.waitingLines;
    return true;
  });
  if (!mayWait) return;

  dispatchToMainQueue([self = shared_from_this(), details] {
    auto handle = self->mutableState_.mutate([](MutableState& state) {
      --state.waitingLines;
      return state.logHandle;
    });
    if (handle) (*handle)(self->formatter_->format(details), details.level);
  });
}

}  // namespace quorvo
