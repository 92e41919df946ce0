/*
 * Keeps a URL as escaped ASCII text and cuts it into pieces again whenever a part is asked for.
 * `parse` escapes the non-ASCII bytes and lets uriparser decide whether the result is valid;
 * `parseEscaping` first escapes more and then goes the same way. The appending methods replace one
 * piece and join them all again, which leaves the others as they were. The path is decoded on
 * reading, while the query is returned still escaped.
 */
#include "platform/base/URL.h"

#include <fmt/core.h>
#include <uriparser/Uri.h>

#include <charconv>
#include <filesystem>

#include "platform/base/Text.h"

namespace quorvo::platform {
namespace {

constexpr std::string_view allowedInPath = "/!$&'()*+,;=:@";
// Leaves out "&", "=", "+" and ";", which have a meaning between or within items and must be
// escaped inside a name or value.
constexpr std::string_view allowedInQueryItem = "/?!$'()*,:@";
constexpr std::string_view allowedInURL = "/?!$&'()*+,;=:@";

/// The stretches of a valid URL. Joined, they are its text again.
struct Pieces {
  std::string_view scheme;     ///< With its colon.
  std::string_view authority;  ///< With its two slashes.
  std::string_view path;
  std::string_view query;     ///< With its question mark.
  std::string_view fragment;  ///< With its number sign.

  explicit Pieces(std::string_view rest) {
    auto take = [&rest](std::size_t length) {
      std::string_view piece = rest.substr(0, length);
      rest.remove_prefix(piece.size());
      return piece;
    };
    std::size_t delimiter = rest.find_first_of(":/?#");
    // A colon ends a scheme only if no slash, question mark or number sign comes before it; "/a:b"
    // is all path.
    if (delimiter != rest.npos && rest[delimiter] == ':') scheme = take(delimiter + 1);
    if (rest.starts_with("//")) authority = take(rest.find_first_of("/?#", 2));
    path = take(rest.find_first_of("?#"));
    query = take(rest.find('#'));
    fragment = rest;
  }

  std::string joined() const { return fmt::format("{}{}{}{}{}", scheme, authority, path, query, fragment); }

  /// The host, and the port without its colon.
  std::pair<std::string_view, std::string_view> hostAndPort() const {
    // Skips the slashes and any user name. With no authority, `npos` + 1 wraps to 0 and the
    // address is empty.
    std::string_view address = authority.substr(authority.find_last_of("/@") + 1);
    // The colons of an IPv6 address stand in brackets. In "[::1]" the last match is the bracket,
    // so there is no port; in "[::1]:80" it is the port's colon.
    std::size_t colon = address.find_last_of(":]");
    if (colon == address.npos || address[colon] == ']') return {address, {}};
    return {address.substr(0, colon), address.substr(colon + 1)};
  }

  std::string_view lastComponent() const {
    std::string_view trimmed = path.substr(0, path.find_last_not_of('/') + 1);
    return trimmed.substr(trimmed.rfind('/') + 1);
  }
};

bool isUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~").contains(c);
}

/// The byte of the escape that the text begins with.
std::optional<char> leadingEscape(std::string_view text) {
  unsigned char byte = 0;
  if (text.size() < 3 || text[0] != '%') return std::nullopt;
  const char* end = text.data() + 3;
  // Both digits must be hexadecimal: "%4g" stops one short of `end` and is no escape.
  if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) return std::nullopt;
  return static_cast<char>(byte);
}

template <class Keeps>
std::string escapeUnless(std::string_view text, Keeps keeps) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    // Unsigned, because a negative `char` would index outside `digits`. Byte 0xE9 becomes "%E9".
    auto byte = static_cast<unsigned char>(text[index]);
    // Takes the position, not the character, so that a caller can look at what surrounds it.
    if (keeps(index))
      escaped += text[index];
    else
      escaped += {'%', digits[byte >> 4], digits[byte & 15]};
  }
  return escaped;
}

}  // namespace

std::string percentEncoded(std::string_view text, std::string_view alsoAllowed) {
  return escapeUnless(
      text, [&](std::size_t at) { return isUnreserved(text[at]) || alsoAllowed.contains(text[at]); });
}

std::string percentDecoded(std::string_view text) {
  std::size_t size = 0;
  // Counts the decoded bytes with the same steps as the loop below. A percent sign that begins no
  // escape counts as itself.
  for (std::string_view rest = text; !rest.empty(); ++size) rest.remove_prefix(leadingEscape(rest) ? 3 : 1);
  // Sized once, so that a long path holds its bytes and no more.
  std::string bytes;
  bytes.reserve(size);
  while (!text.empty()) {
    std::optional<char> byte = leadingEscape(text);
    bytes += byte.value_or(text[0]);
    text.remove_prefix(byte ? 3 : 1);
  }
  return bytes;
}

std::optional<URL> URL::parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Other characters that a URL may not contain, such as a space, stay as they are and make the
  // parse fail.
  std::string ascii =
      escapeUnless(text, [&](std::size_t at) { return static_cast<unsigned char>(text[at]) < 0x80; });
  UriUriA uri;
  if (uriParseSingleUriExA(&uri, ascii.data(), ascii.data() + ascii.size(), nullptr) != URI_SUCCESS)
    return std::nullopt;
  // Only the verdict is needed. The members point into `ascii`, so they are released before it is
  // moved.
  uriFreeUriMembersA(&uri);
  return URL(std::move(ascii));
}

std::optional<URL> URL::parseEscaping(std::string_view text) {
  Pieces pieces(text);
  std::size_t pathStart = pieces.scheme.size() + pieces.authority.size();
  std::size_t fragmentStart = text.size() - pieces.fragment.size();
  return parse(escapeUnless(text, [&](std::size_t at) {
    // The scheme and authority pass untouched for `parse` to judge. Only the number sign that
    // opens the fragment is kept, so "/a#b#c" becomes "/a#b%23c". Existing escapes stay, while a
    // lone "%" becomes "%25".
    return at < pathStart || at == fragmentStart || isUnreserved(text[at]) ||
           allowedInURL.contains(text[at]) || leadingEscape(text.substr(at));
  }));
}

URL URL::fileURL(std::string_view path) {
  std::error_code ignored;
  return URL("file://" + percentEncoded(std::filesystem::absolute(path, ignored).native(), allowedInPath));
}

std::string URL::scheme() const {
  std::string_view scheme = Pieces(text_).scheme;
  return lowercasedASCII(scheme.substr(0, scheme.find(':')));
}

std::string URL::host() const { return lowercasedASCII(Pieces(text_).hostAndPort().first); }

std::optional<int> URL::port() const {
  std::string_view digits = Pieces(text_).hostAndPort().second;
  int port = 0;
  // An absent or empty port fails here too, as there are no digits to read.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), port).ec != std::errc())
    return std::nullopt;
  return port;
}

std::string URL::path() const { return percentDecoded(Pieces(text_).path); }

std::string URL::lastPathComponent() const { return percentDecoded(Pieces(text_).lastComponent()); }

std::optional<std::string> URL::query() const {
  std::string_view query = Pieces(text_).query;
  // A bare "?" gives an empty query, unlike a URL without one.
  return query.empty() ? std::nullopt : std::optional<std::string>(query.substr(1));
}

URL URL::appendingPathComponent(std::string_view component) const {
  // `appendingEscapedPath` puts in the slash itself. Slashes further on are kept, so a component
  // may span several levels.
  if (component.starts_with('/')) component.remove_prefix(1);
  return appendingEscapedPath(percentEncoded(component, allowedInPath));
}

URL URL::appendingPathSegment(std::string_view segment) const {
  // Here a slash is escaped as well, so "a/b" stays one segment, "a%2Fb".
  return appendingEscapedPath(percentEncoded(segment));
}

URL URL::appendingEscapedPath(std::string_view escaped) const {
  Pieces pieces(text_);
  std::string path = fmt::format("{}{}{}", pieces.path, pieces.path.ends_with('/') ? "" : "/", escaped);
  pieces.path = path;
  return URL(pieces.joined());
}

URL URL::appendingQueryItems(std::span<const URLQueryItem> items) const {
  Pieces pieces(text_);
  std::string query(pieces.query.empty() ? "?" : pieces.query);
  for (const auto& [name, value] : items) {
    // A query of just "?" has no item yet, so the first one goes in without "&".
    if (query != "?") query += '&';
    query += percentEncoded(name, allowedInQueryItem) + '=' + percentEncoded(value, allowedInQueryItem);
  }
  pieces.query = query;
  return URL(pieces.joined());
}

}  // namespace quorvo::platform
