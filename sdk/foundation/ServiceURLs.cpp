#include "sdk/foundation/ServiceURLs.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/base/Text.h"

namespace quorvo {
namespace {

/// The HTTP layer refuses a longer host, with its escapes decoded, as a malformed request.
constexpr std::size_t longestHost = 64UZ * 1024 - 1;

/// A name of letters, digits and "-._~", and of letters outside ASCII; or an IPv6 address. A URL may have
/// others, which no request can reach.
bool isReachableHost(std::string_view host) {
  if (host.starts_with('[')) return !host.starts_with("[v");
  const std::string name = platform::percentDecoded(host);
  auto isNameByte = [](unsigned char byte) {
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || std::string_view("-._~").contains(byte);
  };
  return name.size() <= longestHost && platform::isValidUTF8(name) && std::ranges::all_of(name, isNameByte);
}

/// Of an HTTPS URL with a host: no port, or one that TCP has. The URL's port may have any number of digits.
bool hasReachablePort(const URL& url) {
  constexpr std::size_t start = std::string_view("https://").size();
  std::string_view authority = url.absoluteString();
  authority = authority.substr(start, authority.find_first_of("/?#", start) - start);
  std::string_view digits = authority.substr(authority.rfind('@') + 1 + url.host().size());
  if (digits.starts_with(':')) digits.remove_prefix(1);
  unsigned port = 0;
  return digits.empty() ||
         (std::from_chars(digits.data(), digits.data() + digits.size(), port).ec == std::errc() &&
          port <= 65535);
}

URL setting(const char* name, const char* builtIn, QuorvoCommonLoggerProtocol& logger) {
  // An empty value is a mistake too, and must not send the requests to the built-in address.
  const char* value = std::getenv(name);
  std::optional<URL> url = URL::parse(value ? value : builtIn);
  if (url && url->scheme() == "https" && !url->host().empty() && isReachableHost(url->host()) &&
      hasReachablePort(*url))
    return std::move(*url);
  logger.error(fmt::format("{} is not an HTTPS URL. Requests to that service will fail.", name));
  return {};
}

}  // namespace

ServiceURLs ServiceURLs::read(QuorvoCommonLoggerProtocol& logger) {
  return {
      .ai = setting("QUORVO_AI_URL", QUORVO_AI_URL, logger),
      .auth = setting("QUORVO_AUTH_URL", QUORVO_AUTH_URL, logger),
      .statistics = setting("QUORVO_STATISTICS_URL", QUORVO_STATISTICS_URL, logger),
  };
}

}  // namespace quorvo
