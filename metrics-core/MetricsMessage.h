#pragma once

#include <concepts>

namespace quorvo {

/// What the pipeline carries. It never looks inside a message, so any value will do.
template <class T>
concept MetricsMessage = std::copyable<T>;

}  // namespace quorvo
