#pragma once

#include <filesystem>
#include <optional>

#include "platform/system/FileHandle.h"

namespace quorvo::platform {

enum class SearchPathDirectory {
  library,      ///< `$XDG_DATA_HOME/quorvo`
  preferences,  ///< `$XDG_CONFIG_HOME/quorvo`
};

/// The file system. Callable from any thread; what it creates is private to the user.
class FileManager {
 public:
  using Path = std::filesystem::path;

  FileManager() = delete;

  /// One of the user's folders, which need not exist yet. Nothing for a user without a home.
  static std::optional<Path> directory(SearchPathDirectory directory);
  static Path temporaryDirectory();

  /// Whether a name stays one entry of the folder that it is appended to.
  static bool isSafeComponent(std::string_view name);

  static bool fileExists(const Path& path);
  static bool isDirectory(const Path& path);

  /// Nothing when there is no such item. Throws when there is one whose attributes cannot be read.
  /// A link is an item of its own: where it points is not looked at.
  static std::optional<FileAttributes> attributesOfItem(const Path& path);

  /// A regular file, or a link to one, of at most `limit` bytes. Nothing for another kind of item or a
  /// longer file, which is read no further than its limit. It never waits for a writer. Throws when the
  /// file cannot be opened or read.
  static std::optional<std::string> contentsOfRegularFile(const Path& path, std::size_t limit);

  /// With the missing folders above it. True if it is there afterwards.
  static bool createDirectory(const Path& path);
  /// A folder goes with all it holds. True if something was removed.
  static bool removeItem(const Path& path);
  /// In one step, replacing what is at `to`. Throws.
  static void moveItem(const Path& from, const Path& to);
};

}  // namespace quorvo::platform
