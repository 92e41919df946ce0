#include "sdk/foundation/logging/destinations/DiskLogDestination.h"

#include <fmt/format.h>

#include "platform/base/Text.h"
#include "platform/system/FileManager.h"

namespace quorvo {

using platform::FileAttributes;
using platform::FileManager;

std::optional<FileAttributes> itemAttributes(const URL& url) {
  return FileManager::attributesOfItem(url.path());
}

DiskLogDestination::DiskLogDestination(std::string logFileName, URL logDirectoryURL,
                                       QuorvoLogLevel outputLevel, SharedLogFormatter formatter,
                                       std::optional<Limitations> limitations,
                                       const std::function<void(const platform::Error&)>& onFailure)
    : mutableState_({.outputLevel = outputLevel}),
      logFileName_(std::move(logFileName)),
      logDirectoryURL_(std::move(logDirectoryURL)),
      formatter_(std::move(formatter)),
      limitations_(limitations) {
  try {
    mutableState_.mutate([this](MutableState& state) { state.logFile = openFirstWithRoom(); });
  } catch (const platform::Error& error) {
    if (!onFailure) throw;
    onFailure(error);
  }
}

QuorvoLogLevel DiskLogDestination::outputLevel() const {
  return mutableState_.read(&MutableState::outputLevel);
}

void DiskLogDestination::setOutputLevel(QuorvoLogLevel level) {
  mutableState_.mutate([level](MutableState& state) { state.outputLevel = level; });
}

void DiskLogDestination::write(const LogDetails& details) {
  try {
    std::string text = '\n' + formatter_->format(details);
    if (!platform::isValidUTF8(text)) throw Error("failed to get message data");
    mutableState_.mutate([&](MutableState& state) {
      prepare(state.logFile);
      state.logFile->handle.write(text);
    });
  } catch (const platform::Error&) {
    // There is no log left to tell.
  }
}

void DiskLogDestination::prepare(std::optional<LogFile>& logFile) const {
  if (!logFile) logFile = openFirstWithRoom();
  FileAttributes attributes;
  try {
    attributes = logFile->handle.attributes();
  } catch (const platform::Error&) {
    attributes.size = UINT64_MAX;
  }
  if (attributes.isDeleted)
    logFile = openAgain(logFile->index);
  else if (limitations_ && attributes.size >= limitations_->maximumFileSize)
    if (auto next = openNext(*logFile->index)) logFile = std::move(next);
}

DiskLogDestination::LogFile DiskLogDestination::openFirstWithRoom() const {
  if (!limitations_) return open(std::nullopt, Content::kept);
  if (limitations_->maximumFilesCount < 1) throw Error("maximum log files count must be more than zero");
  LogRing ring = lockRing();
  std::int64_t index = 1;
  while (index <= limitations_->maximumFilesCount && !hasRoom(index)) ++index;
  LogFile file =
      index <= limitations_->maximumFilesCount ? open(index, Content::kept) : open(1, emptiedUnlessInUse(1));
  ring.setCurrent(*file.index);
  return file;
}

std::optional<DiskLogDestination::LogFile> DiskLogDestination::openNext(std::int64_t index) const {
  LogRing ring = lockRing();
  // Without the lock, the file that the ring goes on to is not known; the lines stay here until it is.
  if (ring.isHeldByAnother()) return std::nullopt;
  // Another process has gone on from this file, or from a later one.
  if (auto current = ring.current(); current && *current != index) {
    if (hasRoom(*current)) return open(*current, Content::kept);
    index = *current;
  }
  std::int64_t next = index % limitations_->maximumFilesCount + 1;
  LogFile file = open(next, next == index ? Content::fresh : emptiedUnlessInUse(next));
  ring.setCurrent(next);
  return file;
}

DiskLogDestination::LogFile DiskLogDestination::openAgain(Index index) const {
  if (!limitations_) return open(index, Content::kept);
  // Made again while another process empties the same file, it could lose what this one writes there.
  LogRing ring = lockRing();
  if (auto current = ring.current(); current && *current != *index && hasRoom(*current))
    return open(*current, Content::kept);
  LogFile file = open(index, Content::kept);
  if (!ring.current()) ring.setCurrent(*index);
  return file;
}

bool DiskLogDestination::hasRoom(std::int64_t index) const {
  auto attributes = itemAttributes(fileURL(index)).value_or(FileAttributes());
  return attributes.size < limitations_->maximumFileSize;
}

DiskLogDestination::Content DiskLogDestination::emptiedUnlessInUse(std::int64_t index) const {
  // A process that writes there has gone on to it while the record could not be had, so it is the newest.
  // The shared lock that the file is opened with gives way to this one only if no other holds one.
  try {
    return open(index, Content::kept).handle.tryLock() ? Content::fresh : Content::kept;
  } catch (const platform::Error&) {
    return Content::fresh;
  }
}

LogRing DiskLogDestination::lockRing() const {
  URL record = logDirectoryURL_.appendingPathComponent("." + logFileName_ + ".ring");
  return record.isFileURL() ? LogRing(record.path(), limitations_->maximumFilesCount) : LogRing();
}

DiskLogDestination::LogFile DiskLogDestination::open(Index index, Content content) const {
  URL url = fileURL(index);
  if (!url.isFileURL()) throw Error("The URL should be file URL");
  std::filesystem::path path = url.path();
  platform::FileHandle handle = platform::FileHandle::nullDevice();
  try {
    handle = platform::PrivateFolder(path.parent_path()).file(path.filename(), content);
  } catch (const platform::Error&) {
    throw Error("Fail to create log file at " + path.string());
  }
  try {
    // Held while lines go to this file, so that no other process empties it meanwhile.
    if (index) handle.tryLock(platform::FileHandle::Sharing::shared);
  } catch (const platform::Error&) {
    // A file system without locks: the record alone keeps the processes together.
  }
  return {.url = std::move(url), .handle = std::move(handle), .index = index};
}

URL DiskLogDestination::fileURL(Index index) const {
  return logDirectoryURL_.appendingPathComponent(index ? fmt::format("{}-{}.log", logFileName_, *index)
                                                       : logFileName_ + ".log");
}

}  // namespace quorvo
