#include "ai/connector/streaming/EventStreamParser.h"

namespace quorvo {
namespace {

constexpr std::string_view dataPrefix = "data:";
constexpr std::string_view endMarker = "[DONE]";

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
  while (auto line = nextLine(bytes))
    if (auto payload = payloadOf(*line)) return payload;
  return std::nullopt;
}

std::optional<std::string_view> EventStreamParser::nextLine(std::string_view& bytes) {
  const std::size_t end = bytes.find('\n');
  const std::string_view piece = bytes.substr(0, end);
  if (end == std::string_view::npos) {
    unfinishedLine_ += piece;
    bytes = {};
    return std::nullopt;
  }
  bytes.remove_prefix(end + 1);
  if (unfinishedLine_.empty()) return piece;

  joinedLine_.swap(unfinishedLine_);
  unfinishedLine_.clear();
  return joinedLine_ += piece;
}

}  // namespace quorvo
