#include "platform/system/FileHandle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/base/Error.h"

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

}  // namespace

FileHandle FileHandle::open(const std::filesystem::path& path, int flags) {
  // Without O_NONBLOCK, a pipe in the file's place would hang the caller.
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  return FileHandle(
      checked("Cannot open " + path.string(), [&] { return ::open(path.c_str(), flags, 0600); }));
}

FileHandle FileHandle::forReading(const std::filesystem::path& path) { return open(path, O_RDONLY); }

FileHandle FileHandle::forUpdating(const std::filesystem::path& path) {
  return open(path, O_RDWR | O_APPEND);
}

FileHandle FileHandle::creating(const std::filesystem::path& path) {
  return open(path, O_RDWR | O_APPEND | O_CREAT);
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

bool FileHandle::tryLock() {
  if (descriptor_ == none || flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw Error::posix(errno, "Cannot lock a file");
}

}  // namespace quorvo::platform
