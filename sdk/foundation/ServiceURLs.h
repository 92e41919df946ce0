#pragma once

#include "platform/base/URL.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// Where the platform's three web services are.
struct ServiceURLs {
  URL ai;
  URL auth;
  URL statistics;

  /// Takes `QUORVO_AI_URL`, `QUORVO_AUTH_URL` and `QUORVO_STATISTICS_URL` from the environment, else from the
  /// build. One that is no HTTPS URL is logged by name and comes back empty, which fails its requests.
  static ServiceURLs read(QuorvoCommonLoggerProtocol& logger);
};

}  // namespace quorvo
