/*
 * Translates key names between camel case and snake case, treating only ASCII letters as capitals
 * or small letters. The two directions are not inverses: "baseURL" becomes "base_url", which comes
 * back as "baseUrl".
 */
#include "platform/json/Options.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace quorvo::platform::json {
namespace {

bool isUpper(char letter) { return letter >= 'A' && letter <= 'Z'; }
bool isLower(char letter) { return letter >= 'a' && letter <= 'z'; }

}  // namespace

std::string snakeCased(std::string_view name) {
  // The search below starts at the second letter, which an empty name lacks.
  if (name.empty()) return {};
  std::string words;
  auto wordStart = name.begin();
  auto endWordAt = [&](auto end) {
    words.append(wordStart, end) += '_';
    wordStart = end;
  };
  // For "myURLProperty" the first round appends "my_" and "URL_"; the second finds no capital, and
  // "Property" is added after the loop.
  for (auto search = name.begin() + 1;;) {
    auto upper = std::find_if(search, name.end(), isUpper);
    if (upper == name.end()) break;
    endWordAt(upper);
    auto lower = std::find_if(upper + 1, name.end(), isLower);
    if (lower == name.end()) break;
    // A run of capitals is a word, but its last one begins the next.
    if (lower != upper + 1) endWordAt(lower - 1);
    search = lower + 1;
  }
  return lowercasedASCII(words.append(wordStart, name.end()));
}

std::string camelCased(std::string_view key) {
  std::vector<std::string_view> pieces = split(key, '_');
  if (pieces.size() < 2) return std::string(key);
  std::string name(key.substr(0, key.find_first_not_of('_')));
  for (const std::string_view& piece : pieces) {
    std::string word = lowercasedASCII(piece);
    // The first piece is told by its address, so the loop must not copy the pieces.
    if (&piece != &pieces.front() && isLower(word[0])) word[0] -= 'a' - 'A';
    name += word;
  }
  return name.append(key.substr(key.find_last_not_of('_') + 1));
}

}  // namespace quorvo::platform::json
