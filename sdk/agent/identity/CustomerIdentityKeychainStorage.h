#pragma once

#include <memory>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "platform/json/Coding.h"
#include "sdk/agent/identity/IdentityProtocols.h"
#include "sdk/agent/keychain/Keychain.h"

namespace quorvo {

/// Keeps an identity as JSON in a keychain item of the host application.
template <class Identity>
class CustomerIdentityKeychainStorage final : public IdentityStorageProtocol<Identity> {
 public:
  explicit CustomerIdentityKeychainStorage(std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : logger_(std::move(logger)) {}

  std::optional<Identity> loadIdentity() override {
    auto stored = Keychain::read(item());
    if (!stored) return std::nullopt;
    try {
      return json::decode<Identity>(stored->view(), coding);
    } catch (const platform::Error& error) {
      warn("Failed to decode identity: ", error);
      return std::nullopt;
    }
  }

  void saveIdentity(const Identity& identity) override {
    try {
      Data encoded(json::encode(identity, coding));
      if (auto written = Keychain::write(encoded, item()); !written)
        warn("saveIdentity failed: ", written.error());
    } catch (const platform::Error& error) {
      warn("Failed to encode identity: ", error);
    }
  }

 private:
  static constexpr json::Options coding{.keys = json::Options::Keys::snakeCase};

  static Keychain::Item item() {
    return Keychain::applicationItem("quorvo-customer-identity", "customer_identity");
  }

  void warn(const std::string& failure, const platform::Error& error) const {
    logger_->warning("[CustomerIdentityStorage] " + failure + error.localizedDescription());
  }

  const std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace quorvo
