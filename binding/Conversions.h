#pragma once

#include <napi.h>

#include <optional>
#include <string>

#include "platform/base/Error.h"

namespace quorvo {

// These convert as JavaScript does. When that throws they give nothing, and leave the exception pending.

/// Cut towards zero and saturated; NaN and the infinities give 0.
std::optional<std::int64_t> toInteger(Napi::Value value);

/// Up to its first NUL.
std::optional<std::string> toText(Napi::Value value);

/// The description, failure reason and recovery suggestion of the error and of each one beneath it.
std::string localizedErrorDescription(const platform::Error& error);

/// What an authorization callback is told of an error.
std::string errorText(const platform::Error& error);

}  // namespace quorvo
