#pragma once

#include <expected>

#include "platform/base/Error.h"
#include "platform/keychain/KeychainStore.h"

namespace quorvo {

/// Reads, writes and deletes generic-password items, and logs each status it gets.
/// Callable from any thread; each operation blocks it, and none throws.
class Keychain {
 public:
  class Error;
  using Item = platform::KeychainQuery;
  using Store = platform::KeychainStore;

  Keychain() = delete;

  /// An item as the library keeps them: not shared, not synchronised, and on this device only.
  static Item localItem(std::string service, std::string account);

  /// A local item of the host application, whose bundle identifier, if it has one, leads the service's name.
  static Item applicationItem(std::string_view service, std::string account);

  static std::expected<Data, Error> read(const Item& item, Store& store = Store::system());
  /// Adds the item, or replaces its bytes.
  static std::expected<void, Error> write(const Data& data, const Item& item, Store& store = Store::system());
  /// An item that is not there is no failure.
  static std::expected<void, Error> delete_(const Item& item, Store& store = Store::system());
};

class Keychain::Error : public platform::TypedError<Keychain::Error> {
 public:
  enum class Kind { missingEntitlement, securityError, itemIncorrectType, itemNotFound };

  static Error missingEntitlement(std::string group);
  /// Its code is the status.
  static Error securityError(platform::OSStatus status);
  static Error itemIncorrectType();
  static Error itemNotFound();

  Kind kind() const { return kind_; }
  /// Empty but for a missing entitlement.
  const std::string& group() const { return group_; }
  const std::string& errorDescription() const { return localizedDescription(); }

  bool operator==(const Error& other) const;

 private:
  Error(Kind kind, platform::OSStatus code, std::string description, std::string group = {});

  Kind kind_;
  std::string group_;
};

}  // namespace quorvo
