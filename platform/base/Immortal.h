#pragma once

#include <utility>

namespace quorvo::platform {

/// Makes a value that is never destroyed: `static auto& pool = immortal<Pool>();`.
/// Every process-wide object is one, because our threads keep running while the host exits.
template <class T, class... Arguments>
T& immortal(Arguments&&... arguments) {
  return *new T(std::forward<Arguments>(arguments)...);
}

}  // namespace quorvo::platform
