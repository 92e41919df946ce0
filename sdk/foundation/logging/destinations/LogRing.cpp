#include "sdk/foundation/logging/destinations/LogRing.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/base/Error.h"

namespace quorvo {
namespace {

/// Another process holds the lock for a few system calls, and a loaded machine may stretch those a long way.
constexpr platform::Seconds lockPatience = std::chrono::seconds(1);

/// Once the lock has been held for longer, by a process that may be stopped, waiting for it would hold up
/// every line of this one.
constinit std::atomic<bool> lockWasHeldTooLong = false;

/// A record is a number of a few digits; anything longer is not one.
constexpr std::size_t mostRecordBytes = 32;

}  // namespace

LogRing::LogRing(const std::filesystem::path& record, std::int64_t filesCount) {
  try {
    // A record deleted while this process waited for its lock is another than the one the others lock.
    for (int attempt = 0; attempt < 2 && !record_; ++attempt) {
      auto handle = platform::PrivateFolder(record.parent_path())
                        .file(record.filename(), platform::PrivateFolder::Content::kept);
      bool isLocked = handle.lock(lockWasHeldTooLong ? platform::Seconds::zero() : lockPatience);
      lockWasHeldTooLong = isHeldByAnother_ = !isLocked;
      if (!isLocked) return;
      if (!handle.attributes().isDeleted) record_ = std::move(handle);
    }
    if (!record_) return;
    std::string text = record_->read(mostRecordBytes);
    std::int64_t index = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (failure == std::errc() && end == text.data() + text.size() && index >= 1 && index <= filesCount)
      current_ = index;
  } catch (const platform::Error&) {
    // Without the record, this process goes its own way.
  }
}

void LogRing::setCurrent(std::int64_t index) {
  if (!record_ || current_ == index) return;
  try {
    record_->truncate();
    record_->write(std::to_string(index));
    current_ = index;
  } catch (const platform::Error&) {
    // The others go on from what the record says, which is an older file of the ring.
  }
}

}  // namespace quorvo
