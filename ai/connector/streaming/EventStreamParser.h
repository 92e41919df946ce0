#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvo {

/// Finds the payloads of the "data" lines in an event stream, however its bytes are split. Other fields,
/// comments and the end marker are skipped, and a last line without its LF is never given. One UTF-8 byte
/// order mark that opens the stream is skipped too.
class EventStreamParser {
 public:
  /// A line longer than `mostLineBytes`, without its LF, is the server's fault.
  explicit EventStreamParser(std::size_t mostLineBytes) : mostLineBytes_(mostLineBytes) {}

  /// Consumes `bytes` up to the next payload, which is valid until the next call and as long as they are.
  /// Nothing once they are used up; the unfinished line is kept for the next bytes. Throws the URL session's
  /// `badServerResponse` for a line past the limit, whether it is finished or not.
  std::optional<std::string_view> nextPayload(std::string_view& bytes);

 private:
  /// Throws unless a line of this many bytes is within the limit.
  void checkLength(std::size_t lineBytes) const;
  /// Takes what the bytes hold of the mark while the stream may still open with it.
  void skipByteOrderMark(std::string_view& bytes);

  std::size_t mostLineBytes_;
  /// How much of the mark has opened the stream; none once the stream has gone past where it may stand.
  std::optional<std::size_t> markBytes_ = 0;
  std::string unfinishedLine_;
  std::string joinedLine_;
};

}  // namespace quorvo
