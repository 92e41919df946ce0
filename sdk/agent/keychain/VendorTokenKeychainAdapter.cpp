#include "sdk/agent/keychain/VendorTokenKeychainAdapter.h"

#include "sdk/agent/keychain/Keychain.h"

namespace quorvo {
namespace {

Keychain::Item itemFor(const std::string& key) { return Keychain::applicationItem("quorvo-auth", key); }

}  // namespace

std::optional<Data> VendorTokenKeychainAdapter::data(const std::string& key) {
  auto stored = Keychain::read(itemFor(key));
  return stored ? std::optional(*stored) : std::nullopt;
}

void VendorTokenKeychainAdapter::setData(const Data& data, const std::string& key) {
  if (auto written = Keychain::write(data, itemFor(key)); !written)
    logger_->warning("[VendorTokenKeychainAdapter] setData failed: " +
                     written.error().localizedDescription());
}

void VendorTokenKeychainAdapter::removeData(const std::string& key) {
  auto removed = Keychain::delete_(itemFor(key));
  if (removed) return;
  logger_->warning("[VendorTokenKeychainAdapter] removeData failed: " +
                   removed.error().localizedDescription());
  throw Keychain::Error(removed.error());
}

}  // namespace quorvo
