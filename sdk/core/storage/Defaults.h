#pragma once

#include <memory>

#include "platform/system/UserDefaults.h"

namespace quorvo {

inline constexpr char isFirstLaunchKey[] = "QVO_is_first_launch";
inline constexpr char lastUsedVersionKey[] = "QVO_last_used_version";

/// The library's own suite; the standard defaults when that cannot be opened.
std::shared_ptr<platform::UserDefaults> libraryDefaults();

}  // namespace quorvo
