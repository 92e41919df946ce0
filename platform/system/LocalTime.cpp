#include "platform/system/LocalTime.h"

namespace quorvo::platform {

std::tm localTime(std::time_t second) {
  std::tm time{};
  localtime_r(&second, &time);
  return time;
}

}  // namespace quorvo::platform
