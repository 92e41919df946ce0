#pragma once

#include <memory>
#include <string>

#include "platform/base/Date.h"
#include "sdk/foundation/logging/LogMessage.h"
#include "sdk/foundation/logging/LogUserInfo.h"
#include "sdk/foundation/logging/QuorvoLogLevel.h"

namespace quorvo {

/// The five level calls: `log->info("Connected")`, `log->debug([&] { return fmt::format(…); })`.
/// An error is written before its call returns, any other line later. Callable from any thread.
class QuorvoCommonLoggerProtocol {
 public:
  virtual ~QuorvoCommonLoggerProtocol() = default;

  void verbose(LogMessage message, Date date = platform::currentDate(), const LogUserInfo& userInfo = {},
               bool asynchronously = true) {
    log(QuorvoLogLevel::verbose, message, date, userInfo, asynchronously);
  }
  void debug(LogMessage message, Date date = platform::currentDate(), const LogUserInfo& userInfo = {},
             bool asynchronously = true) {
    log(QuorvoLogLevel::debug, message, date, userInfo, asynchronously);
  }
  void info(LogMessage message, Date date = platform::currentDate(), const LogUserInfo& userInfo = {},
            bool asynchronously = true) {
    log(QuorvoLogLevel::info, message, date, userInfo, asynchronously);
  }
  void warning(LogMessage message, Date date = platform::currentDate(), const LogUserInfo& userInfo = {},
               bool asynchronously = true) {
    log(QuorvoLogLevel::warning, message, date, userInfo, asynchronously);
  }
  void error(LogMessage message, Date date = platform::currentDate(), const LogUserInfo& userInfo = {},
             bool asynchronously = false) {
    log(QuorvoLogLevel::error, message, date, userInfo, asynchronously);
  }

  /// What each of them comes to.
  virtual void log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
                   bool asynchronously) = 0;
};

class QuorvoLoggerProtocol;

/// A component's logger, which adds its category and subcategory to every line.
class CategorizedLoggerProtocol : public QuorvoCommonLoggerProtocol {
 public:
  virtual const std::string& category() const = 0;
  virtual const std::string& subcategory() const = 0;
  virtual const std::shared_ptr<QuorvoLoggerProtocol>& logger() const = 0;
};

class QuorvoLoggerProtocol : public QuorvoCommonLoggerProtocol {
 public:
  virtual QuorvoLogLevel outputLevel() const = 0;
  /// Sets every destination to the level, also those that a log handle had silenced.
  virtual void setOutputLevel(QuorvoLogLevel level) = 0;

  /// A handle silences the system log, but not the log files. An empty one removes the handle.
  virtual void setLogHandle(LogHandle handle) = 0;

  /// Puts "Quorvo." in front of a category that does not begin with it.
  virtual std::shared_ptr<CategorizedLoggerProtocol> categorizedLogger(std::string category,
                                                                       std::string subcategory = "") = 0;
};

}  // namespace quorvo
