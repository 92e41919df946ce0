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
    logFile = open(logFile->index, Content::kept);
  else if (limitations_ && attributes.size >= limitations_->maximumFileSize)
    logFile = open(*logFile->index % limitations_->maximumFilesCount + 1, Content::fresh);
}

DiskLogDestination::LogFile DiskLogDestination::openFirstWithRoom() const {
  if (!limitations_) return open(std::nullopt, Content::kept);
  if (limitations_->maximumFilesCount < 1) throw Error("maximum log files count must be more than zero");
  for (std::int64_t index = 1; index <= limitations_->maximumFilesCount; ++index) {
    auto attributes = itemAttributes(fileURL(index)).value_or(FileAttributes());
    if (attributes.size < limitations_->maximumFileSize) return open(index, Content::kept);
  }
  return open(1, Content::fresh);
}

DiskLogDestination::LogFile DiskLogDestination::open(Index index, Content content) const {
  URL url = fileURL(index);
  if (!url.isFileURL()) throw Error("The URL should be file URL");
  std::filesystem::path path = url.path();
  try {
    auto handle = platform::PrivateFolder(path.parent_path()).file(path.filename(), content);
    return {.url = std::move(url), .handle = std::move(handle), .index = index};
  } catch (const platform::Error&) {
    throw Error("Fail to create log file at " + path.string());
  }
}

URL DiskLogDestination::fileURL(Index index) const {
  return logDirectoryURL_.appendingPathComponent(index ? fmt::format("{}-{}.log", logFileName_, *index)
                                                       : logFileName_ + ".log");
}

}  // namespace quorvo
