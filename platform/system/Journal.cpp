#include "platform/system/Journal.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstdint>

namespace quorvo::platform {
namespace {

/// The journal's form with a length, in which no byte of a value can begin another field.
void appendField(std::string& entry, std::string_view name, std::string_view value) {
  entry.append(name).push_back('\n');
  for (int shift = 0; shift < 64; shift += 8)
    entry.push_back(static_cast<char>(std::uint64_t{value.size()} >> shift));
  entry.append(value).push_back('\n');
}

std::string_view priority(LogType type) {
  switch (type) {
    case LogType::debug: return "7";
    case LogType::info: return "6";
    case LogType::error: return "3";
    case LogType::fault: return "2";
    case LogType::default_: break;
  }
  return "5";
}

}  // namespace

Journal::Journal(std::string_view subsystem, std::string_view category, std::string_view socketPath)
    : socketPath_(socketPath) {
  appendField(constantFields_, "SYSLOG_IDENTIFIER", program_invocation_short_name);
  appendField(constantFields_, "QUORVO_SUBSYSTEM", subsystem);
  appendField(constantFields_, "QUORVO_CATEGORY", category);
}

// The journal's own client library would block for as long as the journal does not read.
void Journal::log(LogType type, std::string_view line) const {
  static const int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);

  std::string entry = constantFields_;
  appendField(entry, "PRIORITY", priority(type));
  appendField(entry, "MESSAGE", line);

  sockaddr_un address{.sun_family = AF_UNIX};
  socketPath_.copy(address.sun_path, sizeof address.sun_path - 1);
  sendto(sender, entry.data(), entry.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
         sizeof address);
}

}  // namespace quorvo::platform
