/*
 * Carries out the store's file operations through the platform's file manager. Removing and
 * creating do nothing for a URL that is not a file URL, and their outcome is not passed on.
 */
#include "sdk/foundation/storage/StorageFileManager.h"

namespace quorvo {

using platform::FileManager;

URL SystemFileManager::directoryURL(platform::SearchPathDirectory directory, bool create) const {
  auto path = FileManager::directory(directory);
  // A folder that is unknown, or that was asked for and cannot be made, gives way to the temporary
  // one. Without `create`, the path is returned unchecked and may not exist.
  if (!path || (create && !FileManager::createDirectory(*path))) path = FileManager::temporaryDirectory();
  return URL::fileURL(path->string());
}

void SystemFileManager::removeItem(const URL& url) const {
  if (url.isFileURL()) FileManager::removeItem(url.path());
}

void SystemFileManager::createDirectoryIfNeeded(const URL& url) const {
  if (url.isFileURL()) FileManager::createDirectory(url.path());
}

}  // namespace quorvo
