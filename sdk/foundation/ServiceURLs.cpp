#include "sdk/foundation/ServiceURLs.h"

#include <fmt/core.h>

#include <cstdlib>

namespace quorvo {
namespace {

URL setting(const char* name, const char* builtIn, QuorvoCommonLoggerProtocol& logger) {
  // An empty value is a mistake too, and must not send the requests to the built-in address.
  const char* value = std::getenv(name);
  std::optional<URL> url = URL::parse(value ? value : builtIn);
  if (url && url->scheme() == "https" && !url->host().empty()) return std::move(*url);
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
