#include "tests/support/enclosed/Entries.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace quorvo::test {
namespace {

using namespace std::literals;

/// The file keeps the first entries up to this size, since it is memory and many tests run at once. A whole
/// run of the suite sends less than a megabyte.
constexpr std::size_t mostWritten = 16 << 20;
/// After a failure, the last entries are shown, each cut where a reader would stop reading.
constexpr std::size_t mostShown = 100;
constexpr std::size_t longestShown = 4096;

/// The length of the well-formed UTF-8 sequence that `text` starts with, or 0.
std::size_t sequenceLength(std::string_view text) {
  auto byte = [&](std::size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0U; };
  unsigned lead = byte(0);
  std::size_t length = lead > 0xf4 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // The second byte's range leaves out overlong forms, surrogates and code points past U+10FFFF.
  unsigned low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
  unsigned high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
  if (length == 0 || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at)
    if ((byte(at) & 0xc0) != 0x80) return 0;
  return length;
}

/// Appends `text` as a JSON string, in which what is no UTF-8 becomes U+FFFD.
void appendString(std::string& json, std::string_view text) {
  json.push_back('"');
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = sequenceLength(text.substr(at));
      json.append(length ? text.substr(at, length) : "\\ufffd"sv);
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    if (byte == '"' || byte == '\\') {
      json.push_back('\\');
      json.push_back(static_cast<char>(byte));
    } else if (byte == '\n') {
      json.append("\\n");
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json.append(escaped);
    } else {
      json.push_back(static_cast<char>(byte));
    }
    ++at;
  }
  json.push_back('"');
}

}  // namespace

std::string jsonLine(std::string_view entry) {
  std::string json = "{";
  while (!entry.empty()) {
    std::size_t end = entry.find('\n');
    if (end == std::string_view::npos) break;
    std::string_view name = entry.substr(0, end), value;
    entry.remove_prefix(end + 1);
    if (std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else {
      std::uint64_t size = 0;
      for (std::size_t at = 0; at < 8 && at < entry.size(); ++at)
        size |= std::uint64_t{static_cast<unsigned char>(entry[at])} << (8 * at);
      if (entry.size() < 8 || entry.size() - 8 <= size || entry[8 + size] != '\n') break;
      value = entry.substr(8, size);
      entry.remove_prefix(8 + size + 1);
    }
    if (name.empty()) continue;
    if (json.size() > 1) json.push_back(',');
    appendString(json, name);
    json.push_back(':');
    appendString(json, value);
  }
  return json + "}\n";
}

Entries::Entries(int file) : file_(file) {}

void Entries::add(std::string_view entry) {
  std::string line = jsonLine(entry);
  ++count_;
  if (unwritten_ == 0 && written_ + line.size() <= mostWritten && writeAll(line))
    written_ += line.size();
  else
    ++unwritten_;
  last_.push_back(line.size() > longestShown ? line.substr(0, longestShown) + "… (cut)\n" : line);
  if (last_.size() > mostShown) last_.pop_front();
}

void Entries::show() const {
  if (last_.empty()) return;
  std::string last = count_ > last_.size() ? ", of which the last " + std::to_string(last_.size()) : "";
  std::fprintf(stderr, "enclosed: the test sent %zu %s to its journal%s:\n", count_,
               count_ == 1 ? "entry" : "entries", last.c_str());
  for (const std::string& line : last_) std::fputs(line.c_str(), stderr);
  if (unwritten_ > 0)
    std::fprintf(stderr, "enclosed: the last %zu are not in QUORVO_TEST_JOURNAL, which holds %zu MiB.\n",
                 unwritten_, mostWritten >> 20);
}

bool Entries::writeAll(std::string_view text) const {
  while (!text.empty()) {
    ssize_t written = write(file_, text.data(), text.size());
    if (written < 0 && errno != EINTR) return false;
    text.remove_prefix(std::max<ssize_t>(written, 0));
  }
  return true;
}

}  // namespace quorvo::test
