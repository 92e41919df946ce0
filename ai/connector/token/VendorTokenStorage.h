#pragma once

#include <memory>
#include <optional>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/connector/token/VendorAccessToken.h"
#include "ai/connector/token/VendorTokenSecureStorageProtocol.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

class VendorTokenStorageProtocol {
 public:
  virtual ~VendorTokenStorageProtocol() = default;

  /// Throws if the token cannot be encoded. A failure of the store itself goes unseen.
  virtual Task<> saveToken(VendorAccessToken token) = 0;
  /// Nothing when the store is empty or its item is unreadable.
  virtual Task<std::optional<VendorAccessToken>> loadToken() = 0;
  /// Throws if the token may still be in the store.
  virtual Task<> clearToken() = 0;
};

/// Keeps the token in a secure store, as JSON. An actor: the store may block its queue, and no other.
class VendorTokenStorage final : public VendorTokenStorageProtocol {
 public:
  VendorTokenStorage(std::shared_ptr<VendorTokenSecureStorageProtocol> secureStorage,
                     std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : secureStorage_(std::move(secureStorage)), logger_(std::move(logger)) {}

  Task<> saveToken(VendorAccessToken token) override;
  Task<std::optional<VendorAccessToken>> loadToken() override;
  Task<> clearToken() override;

 private:
  const platform::Queue queue_ = platform::DispatchQueue::serial("VendorTokenStorage");
  /// The last one to pass through. No load is answered from it.
  std::optional<VendorAccessToken> token_;
  const std::shared_ptr<VendorTokenSecureStorageProtocol> secureStorage_;
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace quorvo
