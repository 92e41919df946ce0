#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/system/FileHandle.h"

namespace quorvo {

/// What the processes that log into one folder share of its ring of files: a lock, held while one of them
/// chooses a file, opens one or goes on to the next, and the number of the file that the last of them went
/// to. So a process whose file is full goes on in the file that another has already gone on to, instead of
/// emptying it. Where there can be no record (a folder that forbids making it), a process goes round the ring
/// as if it were alone, except that it empties no file that another writes to: each holds a shared lock on
/// its current file.
class LogRing {
 public:
  /// No record: the process goes its own way.
  LogRing() = default;
  /// Waits for the lock, and holds it for the life of this object. `record` is the record's path.
  LogRing(const std::filesystem::path& record, std::int64_t filesCount);

  /// Another process has held the lock for longer than one step of the ring takes: it may be stopped there.
  /// Until the lock comes free, it is tried without waiting.
  bool isHeldByAnother() const { return isHeldByAnother_; }
  /// The number of the file that the processes write to, if the record names one of the ring.
  std::optional<std::int64_t> current() const { return current_; }
  void setCurrent(std::int64_t index);

 private:
  std::optional<platform::FileHandle> record_;
  std::optional<std::int64_t> current_;
  bool isHeldByAnother_ = false;
};

}  // namespace quorvo
