/*
 * Keeps logged messages in memory, in the order in which their calls take the lock, for a test to
 * read while other threads may still log.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ai/connector/QuorvoAILoggerProtocol.h"

namespace quorvo::test {

class RecordingAILogger final : public QuorvoAILoggerProtocol {
 public:
  /// Each as in "Warning: text".
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so messages that come later do not change what the caller
    // holds.
    return lines_;
  }

  void debug(std::string_view message) override { record("Debug: ", message); }
  void info(std::string_view message) override { record("Info: ", message); }
  void warning(std::string_view message) override { record("Warning: ", message); }
  void error(std::string_view message) override { record("Error: ", message); }

 private:
  void record(std::string level, std::string_view message) {
    std::lock_guard lock(mutex_);
    // `level` is this call's own string, so the line is built in it: "Error: " and "disk full"
    // give "Error: disk full".
    lines_.push_back(level.append(message));
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace quorvo::test
