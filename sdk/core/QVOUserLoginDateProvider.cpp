#include "sdk/core/QVOUserLoginDateProvider.h"

#include <algorithm>

#include "platform/system/ProcessInfo.h"

namespace quorvo {

Date QVOUserLoginDateProvider::userLoginDate() const {
  using platform::ProcessInfo;
  Date boot = ProcessInfo::bootTime().value_or(Date());
  auto account = ProcessInfo::accountName();
  return account ? std::max(boot, ProcessInfo::lastLogin(*account).value_or(boot)) : boot;
}

}  // namespace quorvo
