#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Data.h"

namespace quorvo::platform {

/// The standard alphabet, padded, without line breaks.
std::string base64Encode(std::string_view bytes);

/// Nothing for text that is not padded Base64; white space is not skipped.
std::optional<Data> base64Decode(std::string_view text);

}  // namespace quorvo::platform
