#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Date.h"
#include "platform/json/Fields.h"

namespace quorvo {

/// A token pair as it is kept in memory and in the secure store. Lifetimes are seconds from `obtainedAt`.
struct VendorAccessToken {
  std::string accessToken;
  std::string refreshToken;
  std::string tokenType;
  std::int64_t expiresIn{};
  std::int64_t refreshTokenExpiresIn{};
  Date obtainedAt;

  /// The stored form, for a plain coder: these names as they stand, and the date counted from 2001.
  static const json::Fields<VendorAccessToken> codingKeys;
};

}  // namespace quorvo
