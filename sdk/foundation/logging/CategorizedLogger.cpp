#include "sdk/foundation/logging/CategorizedLogger.h"

namespace quorvo {

CategorizedLogger::CategorizedLogger(std::string category, std::string subcategory,
                                     std::shared_ptr<QuorvoLoggerProtocol> logger)
    : names_{{UserInfoKeys::category, std::move(category)},
             {UserInfoKeys::subcategory, std::move(subcategory)}},
      logger_(std::move(logger)) {}

void CategorizedLogger::log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
                            bool asynchronously) {
  if (userInfo.empty()) return logger_->log(level, message, date, names_, asynchronously);
  logger_->log(level, message, date, userInfo.merging(names_), asynchronously);
}

}  // namespace quorvo
