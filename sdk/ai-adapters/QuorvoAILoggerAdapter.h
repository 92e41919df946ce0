#pragma once

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// Sends the AI layer's lines where all others go. An error is written before its call returns.
class QuorvoAILoggerAdapter final : public QuorvoAILoggerProtocol {
 public:
  explicit QuorvoAILoggerAdapter(std::shared_ptr<CategorizedLoggerProtocol> logger)
      : logger_(std::move(logger)) {}

  void debug(std::string_view message) override { logger_->debug(message); }
  void info(std::string_view message) override { logger_->info(message); }
  void warning(std::string_view message) override { logger_->warning(message); }
  void error(std::string_view message) override { logger_->error(message); }

 private:
  const std::shared_ptr<CategorizedLoggerProtocol> logger_;
};

}  // namespace quorvo
