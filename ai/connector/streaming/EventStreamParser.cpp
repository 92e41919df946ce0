/*
 * Cuts an event stream into lines at each LF and gives the payload of one data line per call. The
 * caller passes the same view until it gets nothing, then the next chunk. A tail without an LF is
 * kept and put before the next bytes.
 */
#include "ai/connector/streaming/EventStreamParser.h"

#include "platform/http/URLError.h"

namespace quorvo {
namespace {

constexpr std::string_view dataPrefix = "data:";
constexpr std::string_view endMarker = "[DONE]";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string_view> payloadOf(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with(dataPrefix) || line == dataPrefix) return std::nullopt;
  line.remove_prefix(dataPrefix.size());
  if (line.starts_with(' ')) line.remove_prefix(1);
  if (line == endMarker) return std::nullopt;
  return line;
}

}  // namespace

std::optional<std::string_view> EventStreamParser::nextPayload(std::string_view& bytes) {
  if (markBytes_) skipByteOrderMark(bytes);
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (!unfinishedLine_.empty()) {
      // The joined text needs a member to live in, as the returned payload points into it. With
      // "da" kept and "ta: x" arriving, it holds "data: x".
      joinedLine_.swap(unfinishedLine_);
      unfinishedLine_.clear();
      line = joinedLine_ += line;
    }
    checkLength(line.size());
    if (auto payload = payloadOf(line)) return payload;
  }
  checkLength(unfinishedLine_.size() + bytes.size());
  unfinishedLine_ += bytes;
  bytes = {};
  return std::nullopt;
}

void EventStreamParser::skipByteOrderMark(std::string_view& bytes) {
  // The count outlives the call, so a mark split as one byte and then two takes it from 0 to 1 to
  // 3.
  for (; *markBytes_ < byteOrderMark.size() && !bytes.empty(); ++*markBytes_) {
    if (bytes.front() != byteOrderMark[*markBytes_]) {
      // No mark after all: what looked like its start begins the first line.
      unfinishedLine_ = byteOrderMark.substr(0, *markBytes_);
      markBytes_.reset();
      return;
    }
    bytes.remove_prefix(1);
  }
  if (*markBytes_ == byteOrderMark.size()) markBytes_.reset();
}

void EventStreamParser::checkLength(std::size_t lineBytes) const {
  if (lineBytes > mostLineBytes_) throw platform::URLError(platform::URLError::Code::badServerResponse);
}

}  // namespace quorvo
