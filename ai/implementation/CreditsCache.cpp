#include "ai/implementation/CreditsCache.h"

namespace quorvo {

Task<CreditsCache::Balances> CreditsCache::balances(bool forceUpdate, Fetch fetch) {
  co_await resumeOn(queue_);
  if (!forceUpdate && entry_ && clock_->now() - entry_->lastUpdate < refreshInterval)
    co_return entry_->cachedBalances;
  if (updateTask_) co_return co_await updateTask_->value();

  platform::Job<Balances> update = platform::spawn(std::move(fetch));
  updateTask_ = update;
  platform::Outcome<Balances> outcome = co_await platform::outcomeOf(update.value());
  // After an invalidation these balances are out of date, and the slot is a newer fetch's.
  if (updateTask_ == update) {
    updateTask_.reset();
    if (outcome) entry_ = {*outcome, clock_->now()};
  }
  co_return platform::valueOrThrow(std::move(outcome));
}

Task<> CreditsCache::invalidate() {
  co_await resumeOn(queue_);
  if (updateTask_) updateTask_->cancel();
  updateTask_.reset();
  entry_.reset();
}

}  // namespace quorvo
