#include "platform/system/OSStatus.h"

#include <utility>

namespace quorvo::platform {
namespace {

constexpr std::pair<OSStatus, std::string_view> messages[] = {
    {errSecSuccess, "No error."},
    {errSecIO, "The keychain did not answer."},
    {errSecParam, "The keychain was given a value that is not valid."},
    {errSecUserCanceled, "The user cancelled the keychain's prompt."},
    {errSecNotAvailable, "No keychain is available."},
    {errSecAuthFailed, "The keychain refused access."},
    {errSecNoSuchKeychain, "The keychain does not exist."},
    {errSecDuplicateItem, "The item is already in the keychain."},
    {errSecItemNotFound, "The item could not be found in the keychain."},
    {errSecInteractionNotAllowed, "The keychain is locked, and the user cannot be asked to unlock it."},
    {errSecDecode, "The keychain's answer could not be read."},
    {errSecMissingEntitlement, "The application may not use this part of the keychain."},
};

}  // namespace

std::optional<std::string_view> statusMessage(OSStatus status) {
  for (auto [known, message] : messages)
    if (known == status) return message;
  return std::nullopt;
}

}  // namespace quorvo::platform
