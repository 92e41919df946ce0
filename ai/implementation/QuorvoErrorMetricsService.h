#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Error.h"

namespace quorvo {

/// Hears of each error that the error handler deals with. Called from any thread; it returns at once.
class QuorvoErrorMetricsService {
 public:
  virtual ~QuorvoErrorMetricsService() = default;

  virtual void sendError(std::int64_t code, std::optional<std::string> description,
                         std::optional<platform::UserInfo> userInfo) = 0;
};

}  // namespace quorvo
