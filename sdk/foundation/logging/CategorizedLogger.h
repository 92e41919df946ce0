#pragma once

#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// Forwards each line to its logger. A category or subcategory that the caller passes wins over its own.
class CategorizedLogger final : public CategorizedLoggerProtocol {
 public:
  CategorizedLogger(std::string category, std::string subcategory,
                    std::shared_ptr<QuorvoLoggerProtocol> logger);

  const std::string& category() const override { return *names_.category(); }
  const std::string& subcategory() const override { return *names_.subcategory(); }
  const std::shared_ptr<QuorvoLoggerProtocol>& logger() const override { return logger_; }

  void log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
           bool asynchronously) override;

 private:
  const LogUserInfo names_;
  const std::shared_ptr<QuorvoLoggerProtocol> logger_;
};

}  // namespace quorvo
