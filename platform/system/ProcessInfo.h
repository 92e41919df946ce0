#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Date.h"

namespace quorvo::platform {

struct OperatingSystemVersion {
  std::int64_t majorVersion = 0;
  std::int64_t minorVersion = 0;
  std::int64_t patchVersion = 0;
};

/// Facts about this process, its user and the system. Callable from any thread.
class ProcessInfo {
 public:
  ProcessInfo() = delete;

  static std::int64_t processIdentifier();
  /// Empty when the system does not tell.
  static std::filesystem::path executablePath();
  /// The program or add-on that holds this code.
  static std::filesystem::path imagePath();
  /// An empty value counts as none.
  static std::optional<std::string> environment(const char* name);

  /// The kernel's.
  static OperatingSystemVersion operatingSystemVersion();
  /// In whole seconds.
  static std::optional<Date> bootTime();

  /// The effective user's.
  static std::optional<std::string> accountName();
  static std::optional<std::string> homeDirectory();
  /// Locale names without their encoding, such as "pt_BR", the most wanted first.
  static std::vector<std::string> preferredLanguages();

  /// When an account last logged in, in whole seconds, by the login accounting records.
  static std::optional<Date> lastLogin(std::string_view accountName,
                                       const std::filesystem::path& records = "/var/log/wtmp");
};

}  // namespace quorvo::platform
