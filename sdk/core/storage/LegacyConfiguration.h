#pragma once

#include "platform/system/UserDefaults.h"

namespace quorvo {

/// Records that the library has been launched. If it never had, the configuration file of earlier versions is
/// removed, in the background.
void removeLegacyConfigurationFile(platform::UserDefaults& userDefaults);

}  // namespace quorvo
