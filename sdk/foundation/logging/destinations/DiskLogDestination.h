#pragma once

#include <functional>
#include <optional>

#include "platform/system/FileHandle.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/logging/destinations/DestinationProtocols.h"
#include "sdk/foundation/logging/destinations/LogRing.h"

namespace quorvo {

/// Nothing when there is no item at the URL. Throws when there is one whose attributes cannot be read.
std::optional<platform::FileAttributes> itemAttributes(const URL& url);

/// Appends every line, whatever its level, to a file in a folder: a line feed, then the line.
/// A file that was deleted meanwhile is made again, and each line is tried whatever became of the last.
/// The folder and its files are private to the user. A link in the place of either is replaced, not followed.
/// Processes that log into the same folder at once share its ring (see `LogRing`), and each line stays whole.
class DiskLogDestination final : public QuorvoLoggerDestinationProtocol {
 public:
  /// With limits the files are a numbered ring. Without, there is one, which grows without bound.
  struct Limitations {
    std::int64_t maximumFilesCount;
    /// Checked before each line, so a file ends up to one line larger.
    std::uint64_t maximumFileSize;
  };

  class Error : public platform::TypedError<Error> {
   public:
    explicit Error(std::string message)
        : TypedError("DiskLogDestination.Error", 1), message_(std::move(message)) {}

    const std::string& message() const { return message_; }
    std::string description() const override { return message_; }

   private:
    std::string message_;
  };

  /// Opens the first file that has room, and throws if it cannot. Given `onFailure`, it tells that instead,
  /// and tries again with each line.
  DiskLogDestination(std::string logFileName, URL logDirectoryURL, QuorvoLogLevel outputLevel,
                     SharedLogFormatter formatter, std::optional<Limitations> limitations,
                     const std::function<void(const platform::Error&)>& onFailure = nullptr);

  QuorvoLogLevel outputLevel() const override;
  void setOutputLevel(QuorvoLogLevel level) override;
  bool shouldLog(QuorvoLogLevel, const LogUserInfo&) const override { return true; }
  void write(const LogDetails& details) override;

 private:
  using Index = std::optional<std::int64_t>;

  struct LogFile {
    URL url;
    platform::FileHandle handle;
    Index index;
  };

  struct MutableState {
    QuorvoLogLevel outputLevel;
    std::optional<LogFile> logFile;
  };

  using Content = platform::PrivateFolder::Content;

  URL fileURL(Index index) const;
  LogFile open(Index index, Content content) const;
  LogFile openFirstWithRoom() const;
  /// The file after the full one numbered `index`, or the one that another process has gone on to. None while
  /// another process holds the ring.
  std::optional<LogFile> openNext(std::int64_t index) const;
  /// The file that was deleted while it was open, made again if no other process has made it yet.
  LogFile openAgain(Index index) const;
  bool hasRoom(std::int64_t index) const;
  /// Fresh, unless another process writes to the file.
  Content emptiedUnlessInUse(std::int64_t index) const;
  LogRing lockRing() const;
  /// Leaves in `logFile` the file that the next line goes to.
  void prepare(std::optional<LogFile>& logFile) const;

  Atomic<MutableState> mutableState_;
  const std::string logFileName_;
  const URL logDirectoryURL_;
  const SharedLogFormatter formatter_;
  const std::optional<Limitations> limitations_;
};

}  // namespace quorvo
