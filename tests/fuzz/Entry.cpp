/*
 * Passes each libFuzzer input to the linked target's `fuzz`; a broken promise escapes as an
 * exception and ends the run.
 */
#include <cstdint>

#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  quorvo::test::fuzz({reinterpret_cast<const char*>(bytes), size});
  return 0;
}
