/*
 * Uses a flag in the defaults to queue the removal of an old configuration file once, at the first
 * launch.
 */
#include "sdk/core/storage/LegacyConfiguration.h"

#include "platform/application/ExitHold.h"
#include "sdk/core/configuration/QuorvoConfiguration.h"
#include "sdk/core/storage/Defaults.h"
#include "sdk/core/storage/FileStorage.h"
#include "sdk/foundation/storage/Storage.h"

namespace quorvo {

void removeLegacyConfigurationFile(platform::UserDefaults& userDefaults) {
  // Only the key's presence counts, so the stored false marks a launched library. It must be read
  // before the next line writes it.
  bool isFirstLaunch = !userDefaults.object(isFirstLaunchKey);
  userDefaults.set(isFirstLaunchKey, false);
  if (!isFirstLaunch) return;

  constexpr char name[] = "QuorvoConfiguration";
  auto store = std::make_shared<FileStorage<QuorvoConfiguration>>(
      "Quorvo", name, std::make_shared<SystemFileManager>(), makeSerialQueue(name, fileStorageQueue()));
  // No later launch tries again, so a host that exits at once waits for it.
  store->dispatchWorker().async(
      [storage = AnyStorage<QuorvoConfiguration>(store), hold = platform::ExitHold()] { storage.remove(); });
}

}  // namespace quorvo
