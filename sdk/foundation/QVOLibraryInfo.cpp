/*
 * Supplies the library's identifiers and version, the latter from the build's `QUORVO_VERSION`.
 */
#include "sdk/foundation/QVOLibraryInfo.h"

#include <atomic>

// Adjacent literals join: a version of "5.3.1" would give "__qcv__5.3.1".
const char* __QCV = "__qcv__" QUORVO_VERSION;

namespace quorvo {

std::string QVOLibraryInfo::bundleIdentifier() { return "com.quorvo.fmwk.macOS"; }

std::string QVOLibraryInfo::marketingVersion() { return QUORVO_VERSION; }

std::string QVOLibraryInfo::buildNumber() { return "41"; }

std::optional<std::string> QVOLibraryInfo::quorvoClientVersion() {
  const char* marker = std::atomic_ref(__QCV).load();
  if (!marker) return std::nullopt;
  return marker;
}

}  // namespace quorvo
