#pragma once

#include <expected>
#include <optional>
#include <string>

#include "platform/base/Data.h"
#include "platform/system/OSStatus.h"

namespace quorvo::platform {

inline constexpr char kSecAttrAccessibleAfterFirstUnlockThisDeviceOnly[] = "cku";

/// Names a generic-password item.
struct KeychainQuery {
  std::string account;
  std::string service;
  std::optional<std::string> accessGroup;
  std::optional<bool> synchronizable;  ///< Nothing matches both kinds.
  std::optional<std::string> accessibility;
  /// Whether a locked keychain may ask the user, for as long as the user takes. If not, it is an error.
  bool mayPrompt = true;

  bool operator==(const KeychainQuery&) const = default;
};

/// Keeps secrets for the user. Callable from any thread; each call blocks it, and none throws.
class KeychainStore {
 public:
  /// The desktop's Secret Service. It tells items apart by service and account alone, having neither access
  /// groups nor synchronisation. Apart from a prompt, it is given two seconds for each answer.
  static KeychainStore& system();

  virtual ~KeychainStore() = default;

  /// The item's bytes; nothing if it holds a value of another kind.
  virtual std::expected<std::optional<Data>, OSStatus> copyMatching(const KeychainQuery& query) = 0;
  /// `errSecDuplicateItem` if there already is one.
  virtual OSStatus add(const KeychainQuery& query, const Data& value) = 0;
  virtual OSStatus update(const KeychainQuery& query, const Data& value) = 0;
  virtual OSStatus remove(const KeychainQuery& query) = 0;
};

}  // namespace quorvo::platform
