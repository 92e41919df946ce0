#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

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
  /// An existing file, for reading and for writing at its end, wherever other writers have left that.
  static FileHandle forUpdating(const std::filesystem::path& path);
  /// Like `forUpdating`; a missing file is created, private to the user.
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

  /// Takes the file's advisory lock, until the handle is closed. False while another handle holds it.
  bool tryLock();

 private:
  static constexpr int none = -1;

  explicit FileHandle(int descriptor) : descriptor_(descriptor) {}
  static FileHandle open(const std::filesystem::path& path, int flags);

  int descriptor_;
};

}  // namespace quorvo::platform
