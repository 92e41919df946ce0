#pragma once

#include <memory>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/connector/token/StoredTokenGate.h"
#include "ai/connector/token/VendorTokenProviderProtocol.h"
#include "sdk/agent/identity/IdentityProtocols.h"

namespace quorvo {

/// Discards the vendor token unless the customer is known to be the one of the last run, and then lets the
/// stored token pass its gate. An actor, so the storage is used by one thread at a time. It must outlive its
/// checks.
template <class Storage>
  requires std::derived_from<Storage, IdentityStorageProtocol<typename Storage::Identity>>
class CustomerIdentityChecker final : public CustomerIdentityCheckerProtocol<typename Storage::Identity> {
 public:
  CustomerIdentityChecker(
      std::shared_ptr<Storage> identityStorage,
      std::shared_ptr<VendorTokenProviderProtocol> vendorTokenProvider,
      std::shared_ptr<QuorvoAILoggerProtocol> logger,
      std::shared_ptr<StoredTokenGate> storedTokenGate = std::make_shared<StoredTokenGate>())
      : identityStorage_(std::move(identityStorage)),
        vendorTokenProvider_(std::move(vendorTokenProvider)),
        logger_(std::move(logger)),
        storedTokenGate_(std::move(storedTokenGate)) {}

  Task<> check(Storage::Identity identity) override {
    co_await resumeOn(queue_);
    // If the token stays behind, nobody is remembered: the next run tries again, whoever is signed in then.
    if (identityStorage_->loadIdentity() != identity && !co_await discardToken()) identity = {};
    // The token is settled for this customer now; remembering who that is need not hold up a call.
    storedTokenGate_->open();
    identityStorage_->saveIdentity(identity);
  }

 private:
  /// False if it failed.
  Task<bool> discardToken() {
    logger_->info("Customer identity changed, invalidating vendor token.");
    try {
      co_await vendorTokenProvider_->invalidateToken();
      co_return true;
    } catch (...) {
      logger_->warning("Failed to invalidate vendor token: " + AnyError::current()->localizedDescription());
      co_return false;
    }
  }

  const std::shared_ptr<Storage> identityStorage_;
  const std::shared_ptr<VendorTokenProviderProtocol> vendorTokenProvider_;
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
  const std::shared_ptr<StoredTokenGate> storedTokenGate_;
  const platform::Queue queue_ = platform::DispatchQueue::serial("CustomerIdentityChecker");
};

}  // namespace quorvo
