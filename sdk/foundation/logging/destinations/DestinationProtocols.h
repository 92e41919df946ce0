#pragma once

#include <memory>

#include "sdk/foundation/logging/LogDetails.h"

namespace quorvo {

using SharedLogFormatter = std::shared_ptr<const LogDetailsFormatterProtocol>;

/// Somewhere that log lines go. `write` is called on the logger's queue, the rest from any thread.
class QuorvoLoggerDestinationProtocol {
 public:
  virtual ~QuorvoLoggerDestinationProtocol() = default;

  virtual QuorvoLogLevel outputLevel() const = 0;
  virtual void setOutputLevel(QuorvoLogLevel level) = 0;

  virtual bool shouldLog(QuorvoLogLevel level, const LogUserInfo& userInfo) const = 0;
  /// A line that cannot be written is dropped without notice.
  virtual void write(const LogDetails& details) = 0;
};

/// A destination that takes only the lines of one category and subcategory.
class CategorizedLoggerDestinationProtocol : public QuorvoLoggerDestinationProtocol {};

}  // namespace quorvo
