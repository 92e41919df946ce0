/*
 * Keeps those of the given URLs that are file URLs, in parsed form, beside the file names, and
 * throws at the first one that names no local path in UTF-8.
 */
#include "platform/services/Pasteboard.h"

#include <fmt/core.h>

#include "platform/base/Text.h"
#include "platform/bus/BusError.h"

namespace quorvo::platform {
namespace {

bool namesLocalPath(const URL& url) {
  std::string host = url.host();
  std::string path = url.path();
  return (host.empty() || host == "localhost") && !path.contains('\0') && isValidUTF8(path);
}

}  // namespace

Pasteboard::Pasteboard(const std::vector<std::string>& urls, std::vector<std::string> fileNames)
    : fileNames_(std::move(fileNames)) {
  constexpr std::string_view scheme = "file:";
  for (std::string_view text : urls) {
    // The scheme is compared without regard to ASCII case, so FILE: counts too; a text shorter
    // than the scheme cannot match and is skipped.
    if (lowercasedASCII(text.substr(0, scheme.size())) != scheme) continue;
    std::optional<URL> url = URL::parseEscaping(text);
    if (!url || !namesLocalPath(*url))
      throw BusError(BusError::invalidArgs, fmt::format("{} names no local UTF-8 path", text));
    fileURLs_.push_back(std::move(*url));
  }
}

}  // namespace quorvo::platform
