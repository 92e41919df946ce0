/*
 * Searches the host's bundle and then the library's for the localized resources, and keeps the
 * outcome for the life of the process.
 */
#include "sdk/core/storage/BundleResourcesHelper.h"

#include "platform/base/Immortal.h"
#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo {
namespace {

using platform::Bundle;

constexpr char resourcesName[] = "QuorvoFramework-Resources";
constexpr char packageName[] = "Quorvo_QuorvoResources";
constexpr char extension[] = "bundle";

Bundle lookUp() {
  if (auto found = BundleResourcesHelper::findResourceBundle({Bundle::main(), Bundle::library()}))
    return *found;
  QuorvoLogger::shared()->error(
      "Quorvo: Fail to lookup resources bundle. Please check your integration according to docs at "
      "https://docs.quorvo.example/integration");
  return Bundle();
}

}  // namespace

const Bundle& BundleResourcesHelper::resourceBundle() {
  // The static is initialized once, even with several threads calling, so a failed search is
  // neither repeated nor logged again.
  static auto& bundle = platform::immortal<Bundle>(lookUp());
  return bundle;
}

std::optional<Bundle> BundleResourcesHelper::findResourceBundle(std::initializer_list<Bundle> candidates) {
  for (const Bundle& candidate : candidates) {
    if (auto resources = candidate.resourcePath(resourcesName, extension)) return Bundle::open(*resources);
    // The resources may lie one level deeper, in a package bundle. A package that opens ends the
    // search even if it lacks them; one that does not open lets the next candidate try.
    if (auto package = candidate.resourcePath(packageName, extension).and_then(Bundle::open))
      return package->resourcePath(resourcesName, extension).and_then(Bundle::open);
  }
  return std::nullopt;
}

}  // namespace quorvo
