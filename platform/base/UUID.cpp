/*
 * Builds the text of a random UUID from two 64-bit draws.
 */
#include "platform/base/UUID.h"

#include <fmt/core.h>

#include <cstdint>
#include <random>

namespace quorvo::platform {

std::string makeUUIDString() {
  std::random_device device;
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uint64_t high = bits(device);
  std::uint64_t low = bits(device);
  // Masking and setting bits makes the fourth group run from 8000 to BFFF, the RFC variant.
  return fmt::format("{:08X}-{:04X}-4{:03X}-{:04X}-{:012X}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                     (low >> 48 & 0x3FFF) | 0x8000, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace quorvo::platform
