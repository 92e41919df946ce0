#pragma once

#include <string>
#include <vector>

#include "platform/base/URL.h"

namespace quorvo::platform {

/// What another application selected when it asked for a service.
class Pasteboard {
 public:
  /// Throws if a file URL names no path that can be handed on exactly: one with a NUL, one that is not
  /// UTF-8, or one on another machine.
  Pasteboard(const std::vector<std::string>& urls, std::vector<std::string> fileNames);

  /// Those of its URLs that are file URLs, in order.
  const std::vector<URL>& fileURLs() const { return fileURLs_; }
  const std::vector<std::string>& fileNames() const { return fileNames_; }

 private:
  std::vector<URL> fileURLs_;
  std::vector<std::string> fileNames_;
};

}  // namespace quorvo::platform
