/*
 * Builds error domains from the library's name prefix, and error objects from system status codes.
 */
#include "sdk/foundation/Errors.h"

#include <fmt/format.h>

#include "sdk/foundation/QVOLibraryInfo.h"

namespace quorvo {

std::string makeErrorDomain(std::string_view suffix) {
  return fmt::format("{}.{}", libraryNamePrefix, suffix);
}

platform::Error makeOSStatusError(platform::OSStatus osStatus) {
  platform::UserInfo userInfo;
  // A status without a message keeps its code but gets no description entry.
  if (auto message = platform::statusMessage(osStatus))
    userInfo.emplace(platform::NSLocalizedDescriptionKey, std::string(*message));
  return {platform::NSOSStatusErrorDomain, osStatus, std::move(userInfo)};
}

}  // namespace quorvo
