#pragma once

#include <string>

#include "platform/base/Date.h"
#include "sdk/foundation/logging/LogUserInfo.h"
#include "sdk/foundation/logging/QuorvoLogLevel.h"

namespace quorvo {

/// One log line on its way from the call to the destinations.
struct LogDetails {
  class Formatter;

  bool asynchronously = true;
  QuorvoLogLevel level = QuorvoLogLevel::info;
  /// The moment of the call.
  Date date;
  std::string message;
  LogUserInfo userInfo;

  /// The user info takes no part.
  bool operator==(const LogDetails& other) const {
    return asynchronously == other.asynchronously && level == other.level && date == other.date &&
           message == other.message;
  }
};

/// Callable from any thread.
class LogDetailsFormatterProtocol {
 public:
  virtual ~LogDetailsFormatterProtocol() = default;

  /// The line, without a line break.
  virtual std::string format(const LogDetails& details) const = 0;
};

/// With every option on: `[18-12-2026 01:26:38.12] [Info] [Quorvo.Category.Subcategory] > text`.
class LogDetails::Formatter final : public LogDetailsFormatterProtocol {
 public:
  struct Options {
    bool showLevel = false;
    bool showLogCategory = false;
    bool showLogSubcategory = false;
    bool showDate = false;

    bool operator==(const Options&) const = default;
  };

  explicit Formatter(Options options) : options_(options) {}

  std::string format(const LogDetails& details) const override;

  bool operator==(const Formatter& other) const { return options_ == other.options_; }

 private:
  Options options_;
};

}  // namespace quorvo
