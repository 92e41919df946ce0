#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvo::platform {

struct URLQueryItem {
  std::string name;
  std::string value;

  bool operator==(const URLQueryItem&) const = default;
};

/// Escapes every byte but letters, digits, "-._~" and those in `alsoAllowed`.
std::string percentEncoded(std::string_view text, std::string_view alsoAllowed = {});

/// The bytes that the escapes stand for. They need not be UTF-8, and may hold a NUL.
std::string percentDecoded(std::string_view text);

/// An RFC 3986 URL or relative reference, kept as its text. A default-constructed one is empty.
class URL {
 public:
  URL() = default;

  /// Nothing for the empty text or one that is no URL. Letters outside ASCII are escaped, as browsers do.
  static std::optional<URL> parse(std::string_view text);

  /// Like `parse`, after escaping whatever the path, query or fragment of a URL cannot hold.
  static std::optional<URL> parseEscaping(std::string_view text);

  /// The URL of a path; a relative one is taken from the working directory.
  static URL fileURL(std::string_view path);

  const std::string& absoluteString() const { return text_; }

  /// In lower case; empty when there is none.
  std::string scheme() const;
  /// In lower case; empty when there is none.
  std::string host() const;
  std::optional<int> port() const;
  /// With its escapes decoded.
  std::string path() const;
  std::string lastPathComponent() const;
  /// Still escaped, without the question mark.
  std::optional<std::string> query() const;
  bool isFileURL() const { return scheme() == "file"; }

  /// Escapes what a path cannot hold. Slashes stay separators, so this is not for outside text.
  URL appendingPathComponent(std::string_view component) const;
  /// Appends exactly one segment: slashes are escaped too.
  URL appendingPathSegment(std::string_view segment) const;
  /// Keeps the items that the URL already has in front. With no items at all, the query is empty but there.
  URL appendingQueryItems(std::span<const URLQueryItem> items) const;

  bool operator==(const URL&) const = default;
  std::size_t hashValue() const { return std::hash<std::string>()(text_); }

 private:
  explicit URL(std::string text) : text_(std::move(text)) {}
  URL appendingEscapedPath(std::string_view escaped) const;

  std::string text_;
};

}  // namespace quorvo::platform

namespace quorvo {
using platform::URL;
}
