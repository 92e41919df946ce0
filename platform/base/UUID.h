#pragma once

#include <string>

namespace quorvo::platform {

/// A new random (version 4) UUID in its upper-case text form.
std::string makeUUIDString();

}  // namespace quorvo::platform
