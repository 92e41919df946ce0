#pragma once

namespace simdjson {
class implementation;
}

namespace quorvo::platform::json {

/// simdjson's routines for this processor. Its own instances are destroyed as the process exits, while our
/// threads still read and write JSON; so nothing here may use what it calls the active implementation.
const simdjson::implementation& kernel();

}  // namespace quorvo::platform::json
