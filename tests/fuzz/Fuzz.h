#pragma once

#include <stdexcept>
#include <string_view>

namespace quorvo::test {

/// Runs one input through the code under test, and says whether that accepted it. Each target defines it.
/// A broken promise is thrown; a refusal of bad input is not one.
bool fuzz(std::string_view input);

inline void require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(promise);
}

}  // namespace quorvo::test
