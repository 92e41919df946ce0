/*
 * Gathers the head of an answer line by line: a status line, then fields, until a blank line ends
 * it. `add` returns the head once, at that blank line, and nothing for other lines. Between calls,
 * a status of 0 means that the status line is still to come.
 */
#include "platform/http/curl/HeadParser.h"

#include <algorithm>
#include <charconv>

#include "platform/base/Limits.h"
#include "platform/http/URLError.h"

namespace quorvo::platform {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  // On blank text the search gives npos, and npos + 1 wraps to 0, which leaves an empty view.
  text = text.substr(0, text.find_last_not_of(space) + 1);
  return text.empty() ? text : text.substr(text.find_first_not_of(space));
}

/// Whether the fields give the body more than one length, in one field or in several. libcurl would take the
/// last, and where the body ends could not be told.
bool hasLengthsThatDiffer(const HTTPHeaders& headers) {
  const std::string field = headers.value("Content-Length").value_or("");
  std::string_view lengths = field;
  std::optional<std::string_view> first;
  while (!lengths.empty()) {
    std::size_t comma = std::min(lengths.find(','), lengths.size());
    std::string_view length = trimmed(lengths.substr(0, comma));
    lengths.remove_prefix(std::min(comma + 1, lengths.size()));
    if (!first)
      first = length;
    else if (length != *first)
      return true;
  }
  return false;
}

}  // namespace

std::optional<HTTPURLResponse> HeadParser::add(std::string_view line) {
  size_ += line.size();
  if (size_ > mostHeadBytes) throw URLError(URLError::Code::badServerResponse, head_.url);
  // Lines after the head, such as trailers, count towards the limit but are not kept.
  if (isComplete_) return std::nullopt;

  if (head_.statusCode == 0) {
    // "HTTP/1.1 200 OK" leaves "200 OK", of which `from_chars` reads 200 and stops at the space.
    std::string_view status = trimmed(line.substr(line.find(' ') + 1));
    std::from_chars(status.data(), status.data() + status.size(), head_.statusCode);
  } else if (std::size_t colon = line.find(':'); colon != line.npos) {
    head_.headers.add(line.substr(0, colon), trimmed(line.substr(colon + 1)));
  } else if (line.starts_with('\r') || line.starts_with('\n')) {
    isComplete_ = head_.statusCode >= 200;
    if (isComplete_ && hasLengthsThatDiffer(head_.headers))
      throw URLError(URLError::Code::badServerResponse, head_.url);
    if (isComplete_) return std::move(head_);
    // An interim head, such as 100, is dropped and the status returns to 0 for the next status
    // line. `size_` is not reset, so all heads share one limit.
    head_ = {.url = std::move(head_.url)};
  }
  return std::nullopt;
}

}  // namespace quorvo::platform
