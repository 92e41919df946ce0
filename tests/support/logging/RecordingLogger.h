#pragma once

#include <mutex>
#include <vector>

#include "sdk/foundation/logging/LogDetails.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo::test {

/// A logger that keeps every line, its categorized loggers' too, before the call returns.
/// Make it with `std::make_shared`.
class RecordingLogger final : public QuorvoLoggerProtocol,
                              public std::enable_shared_from_this<RecordingLogger> {
 public:
  std::vector<LogDetails> records() const;
  /// Each as in "Warning: text".
  std::vector<std::string> lines() const;

  QuorvoLogLevel outputLevel() const override { return QuorvoLogLevel::verbose; }
  void setOutputLevel(QuorvoLogLevel) override {}
  void setLogHandle(LogHandle) override {}
  std::shared_ptr<CategorizedLoggerProtocol> categorizedLogger(std::string category,
                                                               std::string subcategory = "") override;
  void log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
           bool asynchronously) override;

 private:
  mutable std::mutex mutex_;
  std::vector<LogDetails> records_;
};

}  // namespace quorvo::test
