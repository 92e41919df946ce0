#include "platform/system/FileHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/base/Error.h"
#include "platform/system/FileManager.h"

namespace quorvo::platform {
namespace {

/// Makes a system call, again if one of the host's signals interrupts it.
template <class Call>
auto checked(std::string_view what, Call call) {
  for (;;) {
    if (auto result = call(); result >= 0) return result;
    if (errno != EINTR) throw Error::posix(errno, what);
  }
}

/// What the owner may do with a folder or a file of ours; nobody else may do anything.
constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;

/// Takes away what others may do with the item, if it is of that type. True once others can no longer touch
/// it. A file with a second name is reached through a hard link, and may be anyone's.
bool makePrivate(int descriptor, mode_t type, mode_t privateMode) {
  struct stat status;
  if (fstat(descriptor, &status) != 0 || (status.st_mode & S_IFMT) != type) return false;
  if (type == S_IFREG && status.st_nlink > 1) return false;
  mode_t mode = status.st_mode & 07777;
  return (mode & ~privateMode) == 0 || fchmod(descriptor, mode & privateMode) == 0;
}

bool isLink(int folder, const char* name) {
  struct stat status;
  return fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

/// Each level of a removed folder holds a descriptor and a frame until it is empty, so a tree deeper than
/// any that we make is left in place, and the file that it stands for cannot be made.
constexpr int maximumRemovedDepth = 32;

/// Removes the folder `name` in `parent` with all that it holds, through descriptors alone: nothing is
/// reached by a path that a rename could send elsewhere, and a link inside goes without what it points at.
void removeFolder(int parent, const char* name, int depth = 0) {
  if (depth == maximumRemovedDepth) return;
  int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return;
  if (DIR* folder = fdopendir(descriptor)) {
    while (const dirent* entry = readdir(folder)) {
      std::string_view entryName = entry->d_name;
      if (entryName == "." || entryName == "..") continue;
      if (unlinkat(descriptor, entry->d_name, 0) != 0 && errno == EISDIR)
        removeFolder(descriptor, entry->d_name, depth + 1);
    }
    closedir(folder);
  } else {
    close(descriptor);
  }
  unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

FileHandle FileHandle::open(const std::filesystem::path& path, int flags) {
  // Without O_NONBLOCK, a pipe in the file's place would hang the caller.
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  return FileHandle(
      checked("Cannot open " + path.string(), [&] { return ::open(path.c_str(), flags, 0600); }));
}

FileHandle FileHandle::forReading(const std::filesystem::path& path) { return open(path, O_RDONLY); }

FileHandle FileHandle::creating(const std::filesystem::path& path) {
  return open(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW);
}

FileHandle::~FileHandle() {
  if (descriptor_ != none) close(descriptor_);
}

FileAttributes FileHandle::attributes() const {
  if (descriptor_ == none) return {};
  struct stat status;
  checked("Cannot read a file's attributes", [&] { return fstat(descriptor_, &status); });
  return {.size = static_cast<std::uint64_t>(status.st_size),
          .isDeleted = status.st_nlink == 0,
          .isRegularFile = S_ISREG(status.st_mode)};
}

std::string FileHandle::read(std::size_t limit) {
  std::string bytes;
  if (descriptor_ == none) return bytes;
  char block[16384];
  while (bytes.size() < limit) {
    std::size_t wanted = std::min(sizeof block, limit - bytes.size());
    auto count = checked("Cannot read a file", [&] { return ::read(descriptor_, block, wanted); });
    if (count == 0) break;
    bytes.append(block, count);
  }
  return bytes;
}

void FileHandle::write(std::string_view bytes) {
  while (descriptor_ != none && !bytes.empty()) {
    bytes.remove_prefix(
        checked("Cannot write a file", [&] { return ::write(descriptor_, bytes.data(), bytes.size()); }));
  }
}

void FileHandle::truncate() {
  if (descriptor_ != none) checked("Cannot empty a file", [&] { return ftruncate(descriptor_, 0); });
}

void FileHandle::synchronize() {
  if (descriptor_ != none) checked("Cannot write a file", [&] { return fdatasync(descriptor_); });
}

bool FileHandle::tryLock(Sharing sharing) {
  int operation = sharing == Sharing::shared ? LOCK_SH : LOCK_EX;
  if (descriptor_ == none || flock(descriptor_, operation | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw Error::posix(errno, "Cannot lock a file");
}

bool FileHandle::lock(Seconds patience) {
  using std::chrono::steady_clock;
  for (auto start = steady_clock::now(); !tryLock();) {
    if (steady_clock::now() - start >= patience) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

PrivateFolder::PrivateFolder(const std::filesystem::path& path)
    : path_(path.lexically_normal()), folder_(FileHandle::none) {
  if (!path_.has_filename()) path_ = path_.parent_path();
  FileManager::createDirectory(path_.parent_path());
  FileHandle parent = FileHandle::open(path_.parent_path(), O_RDONLY | O_DIRECTORY);
  std::string name = path_.filename();
  for (int attempt = 0; attempt < 2 && folder_.descriptor_ == FileHandle::none; ++attempt) {
    int descriptor =
        openat(parent.descriptor_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
      folder_ = FileHandle(descriptor);
    } else if (errno == ENOENT || isLink(parent.descriptor_, name.c_str())) {
      unlinkat(parent.descriptor_, name.c_str(), 0);
      if (mkdirat(parent.descriptor_, name.c_str(), privateFolderMode) != 0 && errno != EEXIST)
        throw Error::posix(errno, "Cannot create " + path_.string());
    } else {
      throw Error::posix(errno, "Cannot open " + path_.string());
    }
  }
  if (folder_.descriptor_ == FileHandle::none ||
      !makePrivate(folder_.descriptor_, S_IFDIR, privateFolderMode))
    throw Error::posix(EPERM, "Cannot make private " + path_.string());
}

FileHandle PrivateFolder::file(const std::string& name, Content content) const {
  constexpr int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int folder = folder_.descriptor_;
  if (content == Content::kept) {
    FileHandle kept(openat(folder, name.c_str(), flags | O_CREAT, privateFileMode));
    if (kept.descriptor_ >= 0 && makePrivate(kept.descriptor_, S_IFREG, privateFileMode)) return kept;
  }
  // Whatever is in the way goes. In a folder that forbids that, our own file is emptied instead.
  if (unlinkat(folder, name.c_str(), 0) != 0 && errno == EISDIR) removeFolder(folder, name.c_str());
  FileHandle fresh(checked("Cannot create " + (path_ / name).string(),
                           [&] { return openat(folder, name.c_str(), flags | O_CREAT, privateFileMode); }));
  if (!makePrivate(fresh.descriptor_, S_IFREG, privateFileMode))
    throw Error::posix(EPERM, "Cannot make private " + (path_ / name).string());
  fresh.truncate();
  return fresh;
}

}  // namespace quorvo::platform
