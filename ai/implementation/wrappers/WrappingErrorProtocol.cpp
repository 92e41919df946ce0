/*
 * Empties the credits cache when a failed call's error converts to `insufficientCredits`.
 */
#include "ai/implementation/wrappers/WrappingErrorProtocol.h"

namespace quorvo {
namespace {

bool meansNoCredits(const AnyError& error) {
  const auto* convertible = error.as<QuorvoAIErrorConvertible>();
  // A conversion that throws counts as "not a credits failure", so the original error still goes
  // on to the handler.
  try {
    return convertible &&
           convertible->asQuorvoAIError().code() == QuorvoAIError::ErrorCode::insufficientCredits;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Task<> WrappingErrorProtocol::invalidateCreditsCacheIfNeeded(AnyError error) const {
  if (creditsCache_ && meansNoCredits(error)) co_await creditsCache_->invalidate();
}

}  // namespace quorvo
