#pragma once

#include <optional>
#include <string>

/// The client-version marker, for tools that look for it in the binary. Null once the library is unloaded.
extern "C" [[gnu::visibility("default")]] const char* __QCV;

namespace quorvo {

/// The library's identity. These are constants of the build, not read from any bundle.
class QVOLibraryInfo {
 public:
  QVOLibraryInfo() = delete;

  static std::string bundleIdentifier();
  static std::string marketingVersion();
  static std::string buildNumber();
  /// What `__QCV` holds now.
  static std::optional<std::string> quorvoClientVersion();
};

/// The leading parts of the bundle identifier that go in front of queue labels and error domains, and that
/// name the log's subsystem. There are none, and callers match on the domains that result.
inline constexpr char libraryNamePrefix[] = "";

}  // namespace quorvo
