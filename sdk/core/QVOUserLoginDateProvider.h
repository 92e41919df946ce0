#pragma once

#include "platform/base/Date.h"

namespace quorvo {

class QVOUserLoginDateProvider {
 public:
  /// The user's last login or the system's boot, whichever was later. Callable from any thread.
  Date userLoginDate() const;
};

}  // namespace quorvo
