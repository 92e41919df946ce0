#pragma once

#include <memory>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/connector/token/VendorTokenSecureStorageProtocol.h"

namespace quorvo {

/// Keeps the vendor token in the host application's keychain items, one for each key.
/// A failed write or removal is logged as a warning; the removal also throws its `Keychain::Error`.
class VendorTokenKeychainAdapter final : public VendorTokenSecureStorageProtocol {
 public:
  explicit VendorTokenKeychainAdapter(std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : logger_(std::move(logger)) {}

  std::optional<Data> data(const std::string& key) override;
  void setData(const Data& data, const std::string& key) override;
  void removeData(const std::string& key) override;

 private:
  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace quorvo
