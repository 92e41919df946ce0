#pragma once

#include <optional>
#include <string>

#include "platform/base/Data.h"
#include "platform/base/Date.h"
#include "platform/base/URL.h"
#include "platform/http/HTTPHeaders.h"

namespace quorvo::platform {

/// What to ask of a server. It holds credentials, so it belongs in no log line and no user info.
struct URLRequest {
  /// The session keeps no cache, which satisfies both.
  enum class CachePolicy { useProtocolCachePolicy, reloadIgnoringLocalCacheData };

  URL url;
  std::string httpMethod = "GET";
  HTTPHeaders headers;
  std::optional<Data> httpBody;
  /// How long the exchange may make no progress.
  /// Infinity is no limit; one that is not positive fails at once.
  Seconds timeoutInterval{60};
  CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;

  bool operator==(const URLRequest&) const = default;
};

}  // namespace quorvo::platform
