#pragma once

#include "platform/json/Coding.h"

namespace quorvo {

/// The conventions of every request body and every answer of the AI service.
inline constexpr json::Options aiCoding = {.keys = json::Options::Keys::snakeCase,
                                           .epoch = json::Options::Epoch::year1970};

}  // namespace quorvo
