#include "platform/base/Text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace quorvo::platform {
namespace {

const utf8proc_uint8_t* unitsOf(std::string_view text) {
  return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

std::size_t validPrefixLength(std::string_view bytes) {
  std::size_t length = 0;
  while (length < bytes.size()) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_uint8_t* next = unitsOf(bytes) + length;
    auto read = *next < 0x80 ? 1 : utf8proc_iterate(next, std::ssize(bytes) - length, &codePoint);
    if (read <= 0) break;
    length += read;
  }
  return length;
}

}  // namespace

bool isASCII(std::string_view text) {
  unsigned char bits = 0;
  for (unsigned char byte : text) bits |= byte;
  return bits < 0x80;
}

bool isValidUTF8(std::string_view bytes) {
  return isASCII(bytes) || validPrefixLength(bytes) == bytes.size();
}

std::string repairedUTF8(std::string_view bytes) {
  std::string text;
  while (true) {
    std::size_t valid = validPrefixLength(bytes);
    text += bytes.substr(0, valid);
    if (valid == bytes.size()) return text;
    text += "\uFFFD";
    bytes.remove_prefix(valid + 1);
  }
}

std::string normalized(std::string_view text) {
  if (isASCII(text)) return std::string(text);
  utf8proc_uint8_t* units = nullptr;
  auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  auto length = utf8proc_map(unitsOf(text), std::ssize(text), &units, options);
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(units, std::free);
  return length < 0 ? std::string(text) : std::string(reinterpret_cast<const char*>(units), length);
}

bool equalText(std::string_view left, std::string_view right) {
  if (left == right) return true;
  return !(isASCII(left) && isASCII(right)) && normalized(left) == normalized(right);
}

std::size_t hashText(std::string_view text) {
  std::hash<std::string_view> hash;
  return isASCII(text) ? hash(text) : hash(normalized(text));
}

std::string lowercasedASCII(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower)
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  return lower;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace quorvo::platform
