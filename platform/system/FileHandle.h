#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Date.h"

namespace quorvo::platform {

struct FileAttributes {
  std::uint64_t size = 0;
  /// The file has lost its last name, and lives on only through open handles.
  bool isDeleted = false;
  bool isRegularFile = false;
};

/// An open file, closed with this object and never inherited by a child process.
/// Every failure is thrown as a POSIX `Error`.
class FileHandle {
 public:
  static FileHandle forReading(const std::filesystem::path& path);
  /// For reading and for writing at its end, wherever other writers have left that; a missing file is
  /// created, private to the user. A link in its place is not followed, so nothing is opened or made where
  /// it points: that fails with `ELOOP`.
  static FileHandle creating(const std::filesystem::path& path);
  /// Takes any bytes and holds none. It needs no descriptor, so it cannot fail.
  static FileHandle nullDevice() { return FileHandle(none); }

  FileHandle(FileHandle&& other) noexcept : descriptor_(std::exchange(other.descriptor_, none)) {}
  FileHandle& operator=(FileHandle other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~FileHandle();

  FileAttributes attributes() const;
  /// At most `limit` bytes, fewer only at the end of the file.
  std::string read(std::size_t limit);
  void write(std::string_view bytes);
  void truncate();
  /// Returns when what was written is on the disk.
  void synchronize();

  /// An exclusive lock excludes every other; shared ones exclude only an exclusive one.
  enum class Sharing { exclusive, shared };

  /// Takes the file's advisory lock, until the handle is closed or locks it otherwise. False while another
  /// handle holds a lock that excludes it.
  bool tryLock(Sharing sharing = Sharing::exclusive);
  /// Takes the lock, waiting for it at most `patience`: the system's own wait has no limit, and the holder
  /// may be a stopped process. False if it is still held then.
  bool lock(Seconds patience);

 private:
  friend class PrivateFolder;

  static constexpr int none = -1;

  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  static FileHandle open(const std::filesystem::path& path, int flags);

  int descriptor_;
};

/// A folder of ours, in which no file is reached through a link that we did not make. A link in the place
/// of the folder or of one of its files is replaced by a folder or a file of our own, and nothing is made
/// where it points. Others may do nothing with the folder or its files. Every failure is thrown.
class PrivateFolder {
 public:
  enum class Content { kept, fresh };

  /// Creates the folder, and those missing above it, if need be. The folders above it are the user's, so a
  /// link among them is followed.
  explicit PrivateFolder(const std::filesystem::path& path);

  /// A regular file of the folder, for reading and for writing at its end, and created if need be. A fresh
  /// one is empty. A kept one is only created where it is missing, so the lines that another process has
  /// just written into the file that it made stay.
  FileHandle file(const std::string& name, Content content) const;

 private:
  std::filesystem::path path_;
  FileHandle folder_;
};

}  // namespace quorvo::platform
