#pragma once

#include <string>
#include <string_view>

namespace quorvo::platform {

enum class LogType { debug, info, default_, error, fault };

/// One subsystem's and category's way into the system log. Callable from any thread.
class Journal {
 public:
  static constexpr std::string_view systemSocket = "/run/systemd/journal/socket";

  Journal(std::string_view subsystem, std::string_view category, std::string_view socketPath = systemSocket);

  /// Never waits: the line is dropped when there is no journal, or when it does not keep up.
  void log(LogType type, std::string_view line) const;

 private:
  std::string socketPath_;
  std::string constantFields_;
};

}  // namespace quorvo::platform
