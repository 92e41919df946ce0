/*
 * Builds compact JSON text in one growing buffer, where size_ marks the end of what is written and
 * the rest is spare room. Each value goes out with a comma after it; close drops the last one
 * inside a container and finish the one after the whole document. A chain of steps on the callers'
 * stacks gives a failure its path.
 */
#include "platform/json/Encoder.h"

#include <fmt/core.h>
#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/Text.h"
#include "platform/json/Kernel.h"

namespace quorvo::platform::json {
namespace {

bool needsEscape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

/// How many bytes can be copied as they are, looked at eight at a time.
std::size_t plainLength(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  auto hasBelow = [](std::uint64_t word, std::uint64_t limit) {
    // A byte's top bit ends up set if the byte is below the limit: 0x0A - 0x20 gives 0xEA. A
    // borrow may also mark the byte above a match, so only zero or not counts, and the loop by
    // bytes finds the place. Bytes from 0x80 up never start a match.
    return (word - ones * limit) & ~word & ones * 0x80;
  };
  std::size_t length = 0;
  for (std::uint64_t word = 0; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    if (hasBelow(word, 0x20) | hasBelow(word ^ ones * '"', 1) | hasBelow(word ^ ones * '\\', 1)) break;
  }
  while (length < text.size() && !needsEscape(text[length])) ++length;
  return length;
}

std::string escapeOf(char byte) {
  switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return fmt::format("\\u{:04x}", int{byte});
  }
}

}  // namespace

std::string Encoder::finish() && {
  text_.resize(size_ > 0 ? size_ - 1 : 0);
  return std::move(text_);
}

void Encoder::integer(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters.
  char digits[24];
  token({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void Encoder::number(double value) {
  if (!std::isfinite(value)) fail(fmt::format("Unable to encode {} directly in JSON.", value));
  // Without a fraction it would be read as the integer 0.
  if (value == 0 && std::signbit(value)) return token("-0.0");
  char digits[32];
  token({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void Encoder::string(std::string_view value) {
  if (!isASCII(value) && !kernel().validate_utf8(value.data(), value.size()))
    return string(repairedUTF8(value));
  append("\"");
  while (!value.empty()) {
    std::size_t plain = plainLength(value);
    append(value.substr(0, plain));
    if (plain == value.size()) break;
    append(escapeOf(value[plain]));
    value.remove_prefix(plain + 1);
  }
  // entry turns this comma into the colon after a name, so it must stay the last byte.
  append("\",");
}

void Encoder::fail(std::string debugDescription) const {
  throw EncodingError(pathTo(step_), std::move(debugDescription));
}

void Encoder::token(std::string_view text) {
  append(text);
  append(",");
}

void Encoder::writeKey(Key key) {
  // The name is not escaped here, so a key must need no escapes.
  append("\"");
  if (key.hasCapitals && options_.keys == Options::Keys::snakeCase)
    append(snakeCased(key.name));
  else
    append(key.name);
  append("\":");
}

void Encoder::open(char bracket) {
  if (++depth_ > maximumDepth) fail("Too many nested arrays or objects.");
  append({&bracket, 1});
}

void Encoder::close(char bracket) {
  --depth_;
  // An empty container ends in its opening bracket, which stays; "[1," becomes "[1" first.
  if (text_[size_ - 1] == ',') --size_;
  token({&bracket, 1});
}

[[gnu::always_inline]] inline void Encoder::append(std::string_view text) {
  if (size_ + text.size() > text_.size()) [[unlikely]] {
    std::size_t room = std::max(2 * text_.size(), size_ + text.size() + 256);
    // The old text is kept and the new room left unset.
    text_.resize_and_overwrite(room, [room](char*, std::size_t) { return room; });
  }
  std::memcpy(text_.data() + size_, text.data(), text.size());
  size_ += text.size();
}

std::string Encoder::pathTo(const Step* step) {
  if (!step) return {};
  // Steps link outwards, so the outermost is appended first.
  std::string path = pathTo(step->outer);
  if (step->name)
    appendToPath(path, *step->name);
  else
    appendToPath(path, step->index);
  return path;
}

}  // namespace quorvo::platform::json
