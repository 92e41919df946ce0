#include "ai/connector/errors/Redaction.h"

#include <algorithm>
#include <charconv>

namespace quorvo {
namespace {

constexpr std::string_view placeholder = "REDACTED";
constexpr std::size_t shortestSecret = 8;

/// How many bytes spell the letter at the start of the text; 0 if it starts with something else.
std::size_t spellingLength(std::string_view text, char letter) {
  if (text.starts_with(letter)) return 1;
  if (letter == '/' && text.starts_with("\\/")) return 2;

  constexpr std::size_t escapeLength = 6;
  if (text.size() < escapeLength || !text.starts_with("\\u")) return 0;
  const char* end = text.data() + escapeLength;
  int code = 0;
  return std::from_chars(text.data() + 2, end, code, 16).ptr == end && code == letter ? escapeLength : 0;
}

/// Removes the secret from the start of the text, if all of it is there.
bool skipSecret(std::string_view& text, std::string_view secret) {
  std::string_view rest = text;
  for (char letter : secret) {
    const std::size_t length = spellingLength(rest, letter);
    if (length == 0) return false;
    rest.remove_prefix(length);
  }
  text = rest;
  return true;
}

}  // namespace

std::string redacted(std::string_view text, std::string_view secret, std::size_t mostBytes) {
  if (secret.size() < shortestSecret) return std::string(text.substr(0, mostBytes));
  // The placeholder is no longer than the secret, so the text never outgrows this.
  std::string result;
  result.reserve(std::min(text.size(), mostBytes));
  // Where the secret may begin, as itself or escaped.
  const char starts[] = {secret.front(), '\\'};
  while (!text.empty() && result.size() < mostBytes) {
    if (skipSecret(text, secret)) {
      result += placeholder;
      continue;
    }
    // What is copied up to the next start never goes past the cut.
    const std::string_view rest = text.substr(0, mostBytes - result.size());
    const std::size_t next = std::min(rest.find_first_of(std::string_view(starts, 2), 1), rest.size());
    result += text.substr(0, next);
    text.remove_prefix(next);
  }
  if (result.size() > mostBytes) result.resize(mostBytes);
  return result;
}

std::string credentialOf(const platform::URLRequest& request) {
  const std::string field = request.headers.value("Authorization").value_or("");
  return field.substr(field.find(' ') + 1);
}

}  // namespace quorvo
