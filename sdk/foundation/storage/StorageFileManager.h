#pragma once

#include "platform/base/URL.h"
#include "platform/system/FileManager.h"

namespace quorvo {

/// What a file store needs of the file system. None of it reports a failure.
class StorageFileManager {
 public:
  virtual ~StorageFileManager() = default;

  /// One of the user's folders; the temporary one when the system cannot give it.
  virtual URL directoryURL(platform::SearchPathDirectory directory, bool create) const = 0;
  virtual void removeItem(const URL& url) const = 0;
  /// With the missing folders above it. Whatever is already at the URL stays.
  virtual void createDirectoryIfNeeded(const URL& url) const = 0;
};

class SystemFileManager final : public StorageFileManager {
 public:
  URL directoryURL(platform::SearchPathDirectory directory, bool create) const override;
  void removeItem(const URL& url) const override;
  void createDirectoryIfNeeded(const URL& url) const override;
};

}  // namespace quorvo
