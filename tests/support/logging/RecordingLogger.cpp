/*
 * Keeps log records in memory for tests to read back. Categorized loggers hold a shared pointer to
 * this one, and a mutex guards the list, which readers get as a copy.
 */
#include "tests/support/logging/RecordingLogger.h"

#include <fmt/format.h>

#include "sdk/foundation/logging/CategorizedLogger.h"

namespace quorvo::test {

std::vector<LogDetails> RecordingLogger::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> RecordingLogger::lines() const {
  std::vector<std::string> lines;
  for (const LogDetails& record : records())
    lines.push_back(fmt::format("{}: {}", description(record.level), record.message));
  return lines;
}

std::shared_ptr<CategorizedLoggerProtocol> RecordingLogger::categorizedLogger(std::string category,
                                                                              std::string subcategory) {
  // `shared_from_this` throws unless a `shared_ptr` already owns this logger.
  return std::make_shared<CategorizedLogger>(std::move(category), std::move(subcategory), shared_from_this());
}

void RecordingLogger::log(QuorvoLogLevel level, LogMessage message, Date date, const LogUserInfo& userInfo,
                          bool asynchronously) {
  // The record is built before the lock is taken, which then covers only the append.
  // `asynchronously` is noted but delays nothing.
  LogDetails record{asynchronously, level, date, message.text(), userInfo};
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

}  // namespace quorvo::test
