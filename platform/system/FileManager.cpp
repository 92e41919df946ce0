#include "platform/system/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/base/Error.h"
#include "platform/system/ProcessInfo.h"

namespace quorvo::platform {
namespace {

using Path = FileManager::Path;

/// A relative path would follow the working directory, so it counts as none.
std::optional<Path> absolutePath(const std::optional<std::string>& text) {
  if (!text || !text->starts_with('/')) return std::nullopt;
  return *text;
}

std::optional<Path> baseDirectory(const char* variable, const char* belowHome) {
  if (auto path = absolutePath(ProcessInfo::environment(variable))) return path;
  if (auto home = absolutePath(ProcessInfo::homeDirectory())) return *home / belowHome;
  return std::nullopt;
}

}  // namespace

std::optional<Path> FileManager::directory(SearchPathDirectory directory) {
  auto base = directory == SearchPathDirectory::library ? baseDirectory("XDG_DATA_HOME", ".local/share")
                                                        : baseDirectory("XDG_CONFIG_HOME", ".config");
  if (base) *base /= "quorvo";
  return base;
}

Path FileManager::temporaryDirectory() {
  return absolutePath(ProcessInfo::environment("TMPDIR")).value_or("/tmp");
}

bool FileManager::isSafeComponent(std::string_view name) {
  auto isUnsafe = [](unsigned char byte) { return byte == '/' || byte < ' '; };
  return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
         std::ranges::none_of(name, isUnsafe);
}

bool FileManager::fileExists(const Path& path) {
  return faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) == 0;
}

bool FileManager::isDirectory(const Path& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

std::optional<FileAttributes> FileManager::attributesOfItem(const Path& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0)
    return FileAttributes{.size = static_cast<std::uint64_t>(status.st_size),
                          .isRegularFile = S_ISREG(status.st_mode)};
  int number = errno;
  if (!fileExists(path)) return std::nullopt;
  throw Error::posix(number, "Cannot read the attributes of " + path.string());
}

std::optional<std::string> FileManager::contentsOfRegularFile(const Path& path, std::size_t limit) {
  // Opening a device or a socket may fail, or do something of its own, so its kind is looked at first; and
  // again once it is open, since the item may have been replaced meanwhile.
  struct stat status;
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return std::nullopt;
  FileHandle file = FileHandle::forReading(path);
  if (!file.attributes().isRegularFile) return std::nullopt;
  // One byte past the limit tells a file that has grown since it was looked at.
  std::string bytes = file.read(limit + 1);
  if (bytes.size() > limit) return std::nullopt;
  return bytes;
}

bool FileManager::createDirectory(const Path& path) {
  if (isDirectory(path)) return true;
  if (path.has_relative_path()) createDirectory(path.parent_path());
  return mkdir(path.c_str(), 0700) == 0 || isDirectory(path);
}

bool FileManager::removeItem(const Path& path) {
  std::error_code error;
  return std::filesystem::remove_all(path, error) > 0 && !error;
}

void FileManager::moveItem(const Path& from, const Path& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return;
  int number = errno;
  throw Error::posix(number, "Cannot move " + from.string());
}

}  // namespace quorvo::platform
