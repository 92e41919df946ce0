#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvo::platform {

/// How a keychain call ended.
using OSStatus = std::int32_t;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecUserCanceled = -128;
inline constexpr OSStatus errSecNotAvailable = -25291;
inline constexpr OSStatus errSecAuthFailed = -25293;
inline constexpr OSStatus errSecNoSuchKeychain = -25294;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
inline constexpr OSStatus errSecInteractionNotAllowed = -25308;
inline constexpr OSStatus errSecDecode = -26275;
inline constexpr OSStatus errSecMissingEntitlement = -34018;

inline constexpr char NSOSStatusErrorDomain[] = "NSOSStatusErrorDomain";

/// What a status means, for people; nothing for an unknown one.
std::optional<std::string_view> statusMessage(OSStatus status);

}  // namespace quorvo::platform
