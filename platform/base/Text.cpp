/*
 * Checks, repairs, compares and cuts up UTF-8 text with the help of utf8proc. Pure ASCII takes a
 * short way through validation, normalisation, comparison and hashing, as it is valid and already
 * normalised. The functions that walk by code point go through `firstCodePoint`, which moves on by
 * at least one byte even over broken input. `characters` and `split` return views, so the caller
 * must keep the text alive.
 */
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
    // ASCII bytes skip the library call. Only the length matters here; the code point is dropped.
    auto read = *next < 0x80 ? 1 : utf8proc_iterate(next, std::ssize(bytes) - length, &codePoint);
    if (read <= 0) break;
    length += read;
  }
  return length;
}

struct CodePoint {
  utf8proc_int32_t value;
  std::size_t length;
};

/// A stray byte reads as U+FFFD.
CodePoint firstCodePoint(std::string_view text) {
  utf8proc_int32_t value = 0;
  auto length = utf8proc_iterate(unitsOf(text), std::ssize(text), &value);
  return length > 0 ? CodePoint{value, static_cast<std::size_t>(length)} : CodePoint{0xFFFD, 1};
}

bool isWhitespace(utf8proc_int32_t value) {
  // The separator categories leave out tab to carriage return and U+0085, which Unicode counts as
  // control characters, so the line below adds them.
  utf8proc_category_t category = utf8proc_category(value);
  return (value >= '\t' && value <= '\r') || value == 0x85 || category == UTF8PROC_CATEGORY_ZS ||
         category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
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
    // Skips the one offending byte and tries again at the next. A three-byte sequence cut to two
    // bytes therefore yields two U+FFFD.
    bytes.remove_prefix(valid + 1);
  }
}

std::string normalized(std::string_view text) {
  if (isASCII(text)) return std::string(text);
  utf8proc_uint8_t* units = nullptr;
  auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  auto length = utf8proc_map(unitsOf(text), std::ssize(text), &units, options);
  // utf8proc allocates the result with `malloc`, so it has to be released with `free`, on every
  // way out.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(units, std::free);
  return length < 0 ? std::string(text) : std::string(reinterpret_cast<const char*>(units), length);
}

bool equalText(std::string_view left, std::string_view right) {
  if (left == right) return true;
  // Two different ASCII texts cannot be equivalent, but one ASCII side is not enough to tell: the
  // Kelvin sign U+212A normalises to a plain "K".
  return !(isASCII(left) && isASCII(right)) && normalized(left) == normalized(right);
}

std::size_t hashText(std::string_view text) {
  std::hash<std::string_view> hash;
  // Hashing the normal form gives equivalent texts one hash; ASCII is its own normal form, so both
  // branches agree.
  return isASCII(text) ? hash(text) : hash(normalized(text));
}

std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> found;
  utf8proc_int32_t previous = 0;
  utf8proc_int32_t breakState = 0;
  while (!text.empty()) {
    auto [value, length] = firstCodePoint(text);
    // The state carries what a pair of code points cannot tell, such as whether a flag's first
    // half has gone by. Without a break the last view grows over the adjacent bytes: "e" and
    // U+0301 make one character of three bytes.
    if (found.empty() || utf8proc_grapheme_break_stateful(previous, value, &breakState))
      found.push_back(text.substr(0, length));
    else
      found.back() = {found.back().data(), found.back().size() + length};
    previous = value;
    text.remove_prefix(length);
  }
  return found;
}

std::string trimmingWhitespace(std::string_view text) {
  // These start values leave `start` past `end` if nothing but white space is found, which gives
  // the empty result.
  std::size_t start = text.size();
  std::size_t end = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    auto [value, length] = firstCodePoint(text.substr(offset));
    if (!isWhitespace(value)) {
      start = std::min(start, offset);
      end = offset + length;
    }
    offset += length;
  }
  return start < end ? std::string(text.substr(start, end - start)) : "";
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
    // Without a further separator `find` gives `npos`, which becomes the text's end; `start` then
    // passes the end and the loop stops.
    std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace quorvo::platform
