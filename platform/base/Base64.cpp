#include "platform/base/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvo::platform {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t invalid = 1U << 24;

// One table for each place in a group of four, already shifted, so that a group is four loads and three ORs.
constexpr auto sextets = [] {
  std::array<std::array<std::uint32_t, 256>, 4> tables{};
  for (unsigned place = 0; place < 4; ++place) {
    tables[place].fill(invalid);
    for (unsigned value = 0; value < alphabet.size(); ++value)
      tables[place][static_cast<unsigned char>(alphabet[value])] = value << (18 - 6 * place);
  }
  return tables;
}();

void encodeGroup(const char* in, char* out) {
  auto byte = [in](int place) { return std::uint32_t{static_cast<unsigned char>(in[place])}; };
  std::uint32_t bits = byte(0) << 16 | byte(1) << 8 | byte(2);
  for (int place = 0; place < 4; ++place) out[place] = alphabet[bits >> (18 - 6 * place) & 63];
}

/// The result has the `invalid` bit if a character is outside the alphabet.
std::uint32_t decodeGroup(const char* in, char* out) {
  auto sextet = [in](int place) { return sextets[place][static_cast<unsigned char>(in[place])]; };
  std::uint32_t bits = sextet(0) | sextet(1) | sextet(2) | sextet(3);
  for (int place = 0; place < 3; ++place) out[place] = static_cast<char>(bits >> (16 - 8 * place));
  return bits;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  char* out = text.data();
  for (; bytes.size() >= 3; bytes.remove_prefix(3), out += 4) encodeGroup(bytes.data(), out);
  if (!bytes.empty()) {
    char last[3] = {};
    bytes.copy(last, bytes.size());
    encodeGroup(last, out);
    std::fill(out + bytes.size() + 1, out + 4, '=');
  }
  return text;
}

std::optional<Data> base64Decode(std::string_view text) {
  if (text.empty()) return Data();
  if (text.size() % 4 != 0) return std::nullopt;

  std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::uint32_t seen = 0;
  std::string bytes;
  std::size_t size = text.size() / 4 * 3;
  bytes.resize_and_overwrite(size, [&](char* out, std::size_t) {
    std::uint32_t bits = 0;
    std::string_view rest = text;
    for (; rest.size() > 4; rest.remove_prefix(4), out += 3) bits |= decodeGroup(rest.data(), out);
    char last[] = "AAAA";
    rest.copy(last, 4 - padding);
    seen = bits | decodeGroup(last, out);
    return size - padding;
  });
  if (seen & invalid) return std::nullopt;
  return Data(std::move(bytes));
}

}  // namespace quorvo::platform
