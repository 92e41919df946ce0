#pragma once

#include <string_view>

namespace quorvo {

/// Where the connector writes its log. Called from any thread; filtering by level is up to the
/// implementation.
class QuorvoAILoggerProtocol {
 public:
  virtual ~QuorvoAILoggerProtocol() = default;

  virtual void debug(std::string_view message) = 0;
  virtual void info(std::string_view message) = 0;
  virtual void warning(std::string_view message) = 0;
  virtual void error(std::string_view message) = 0;
};

}  // namespace quorvo
