#pragma once

#include <memory>
#include <string>

#include "platform/json/Options.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"
#include "sdk/foundation/storage/StorageFileManager.h"

namespace quorvo {

/// The `Storage` of one value in a file below the user's Library folder. Callable from any thread, but it
/// touches the disk, so its work belongs on its worker. Nothing reports a failure.
template <class Value>
class FileStorage {
 public:
  using StoredValue = Value;

  FileStorage(std::string rootFolderName, std::string fileName,
              std::shared_ptr<const StorageFileManager> fileManager, DispatchWorker dispatchWorker)
      : mutableState_({.fileManager = std::move(fileManager)}),
        rootFolderName_(std::move(rootFolderName)),
        fileName_(std::move(fileName)),
        dispatchWorker_(std::move(dispatchWorker)) {}

  const DispatchWorker& dispatchWorker() const { return dispatchWorker_; }

  /// The JSON form of the file.
  json::Options encoder() const { return mutableState_.read(&MutableState::encoder); }
  json::Options decoder() const { return mutableState_.read(&MutableState::decoder); }

  /// Creates the file's folder as needed.
  URL fileURL() const {
    URL folder = fileManager()
                     ->directoryURL(platform::SearchPathDirectory::library, false)
                     .appendingPathComponent(rootFolderName_);
    fileManager()->createDirectoryIfNeeded(folder);
    return folder.appendingPathComponent(fileName_);
  }

  void remove() const { fileManager()->removeItem(fileURL()); }

 private:
  static constexpr json::Options coding{.keys = json::Options::Keys::snakeCase,
                                        .epoch = json::Options::Epoch::year1970};

  struct MutableState {
    std::shared_ptr<const StorageFileManager> fileManager;
    json::Options encoder = coding;
    json::Options decoder = coding;
  };

  std::shared_ptr<const StorageFileManager> fileManager() const {
    return mutableState_.read(&MutableState::fileManager);
  }

  Atomic<MutableState> mutableState_;
  const std::string rootFolderName_;
  const std::string fileName_;
  const DispatchWorker dispatchWorker_;
};

}  // namespace quorvo
