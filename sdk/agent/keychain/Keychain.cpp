#include "sdk/agent/keychain/Keychain.h"

#include <fmt/core.h>

#include "platform/base/Immortal.h"
#include "platform/system/Bundle.h"
#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo {
namespace {

using platform::errSecSuccess;
using platform::OSStatus;

OSStatus logged(std::string_view step, OSStatus status) {
  static auto& log = platform::immortal<std::shared_ptr<CategorizedLoggerProtocol>>(
      QuorvoLogger::shared()->categorizedLogger("Keychain"));
  log->debug([&] { return fmt::format("{} status: {}", step, status); });
  return status;
}

Keychain::Error errorOf(OSStatus status, const Keychain::Item& item) {
  switch (status) {
    case platform::errSecItemNotFound: return Keychain::Error::itemNotFound();
    case platform::errSecMissingEntitlement:
      return Keychain::Error::missingEntitlement(item.accessGroup.value_or(""));
    default: return Keychain::Error::securityError(status);
  }
}

std::expected<void, Keychain::Error> outcomeOf(OSStatus status, const Keychain::Item& item) {
  if (status == errSecSuccess) return {};
  return std::unexpected(errorOf(status, item));
}

}  // namespace

Keychain::Item Keychain::localItem(std::string service, std::string account) {
  return {.account = std::move(account),
          .service = std::move(service),
          .synchronizable = false,
          .accessibility = platform::kSecAttrAccessibleAfterFirstUnlockThisDeviceOnly};
}

Keychain::Item Keychain::applicationItem(std::string_view service, std::string account) {
  std::string identifier = platform::Bundle::main().bundleIdentifier().value_or("");
  return localItem(fmt::format("{}{}{}", identifier, identifier.empty() ? "" : ".", service),
                   std::move(account));
}

std::expected<Data, Keychain::Error> Keychain::read(const Item& item, Store& store) {
  auto found = store.copyMatching(item);
  logged("fetching item", found ? errSecSuccess : found.error());
  if (!found) return std::unexpected(errorOf(found.error(), item));
  if (!*found) return std::unexpected(Error::itemIncorrectType());
  return **found;
}

std::expected<void, Keychain::Error> Keychain::write(const Data& data, const Item& item, Store& store) {
  OSStatus status = logged("writing data, initial add item", store.add(item, data));
  if (status != platform::errSecDuplicateItem) return outcomeOf(status, item);
  if (logged("writing data, update item", store.update(item, data)) == errSecSuccess) return {};

  // The item in the way may have other attributes than the caller's.
  Item namesake{.account = item.account, .service = item.service, .mayPrompt = item.mayPrompt};
  status = logged("writing data, delete item", store.remove(namesake));
  if (status == errSecSuccess) status = logged("writing data, second add item", store.add(item, data));
  return outcomeOf(status, item);
}

std::expected<void, Keychain::Error> Keychain::delete_(const Item& item, Store& store) {
  OSStatus status = logged("removing data", store.remove(item));
  return outcomeOf(status == platform::errSecItemNotFound ? errSecSuccess : status, item);
}

}  // namespace quorvo
