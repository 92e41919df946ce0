#pragma once

#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/system/OSStatus.h"

namespace quorvo {

/// The domain of one of the library's error types: a full stop and the suffix.
std::string makeErrorDomain(std::string_view suffix);

/// The system error object of a keychain status, described by the status's message if it has one.
platform::Error makeOSStatusError(platform::OSStatus osStatus);

}  // namespace quorvo
