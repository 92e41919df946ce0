#include <fmt/core.h>

#include "platform/base/Text.h"
#include "sdk/agent/keychain/Keychain.h"
#include "sdk/foundation/Errors.h"

namespace quorvo {

Keychain::Error::Error(Kind kind, platform::OSStatus code, std::string description, std::string group)
    : TypedError(makeErrorDomain("keychain"), code), kind_(kind), group_(std::move(group)) {
  platform::UserInfo userInfo{{platform::NSLocalizedDescriptionKey, std::move(description)}};
  if (kind != Kind::itemIncorrectType)
    userInfo.emplace(platform::NSUnderlyingErrorKey, AnyError(makeOSStatusError(code)));
  setUserInfo(std::move(userInfo));
}

Keychain::Error Keychain::Error::missingEntitlement(std::string group) {
  std::string description = fmt::format("Missing shared keychain entitlemen with group: `{}`.", group);
  return {Kind::missingEntitlement, platform::errSecMissingEntitlement, std::move(description),
          std::move(group)};
}

Keychain::Error Keychain::Error::securityError(platform::OSStatus status) {
  return {Kind::securityError, status, makeOSStatusError(status).localizedDescription()};
}

Keychain::Error Keychain::Error::itemIncorrectType() {
  return {Kind::itemIncorrectType, 1201, "Wrond secret data type."};
}

Keychain::Error Keychain::Error::itemNotFound() {
  return {Kind::itemNotFound, platform::errSecItemNotFound, "Item not found."};
}

bool Keychain::Error::operator==(const Error& other) const {
  return kind_ == other.kind_ && errorCode() == other.errorCode() &&
         platform::equalText(group_, other.group_);
}

}  // namespace quorvo
