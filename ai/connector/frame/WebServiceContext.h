#pragma once

#include <memory>
#include <vector>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/connector/frame/URLRequestAdapters.h"
#include "ai/connector/frame/URLRequestRetriers.h"
#include "platform/http/URLSession.h"

namespace quorvo {

/// What the families of one client have in common. The lists are in the order of use.
struct WebServiceContext {
  URL baseURL;
  std::shared_ptr<platform::URLSession> session;
  std::vector<std::shared_ptr<const URLRequestAdapterProtocol>> requestAdapters;
  std::vector<std::shared_ptr<const URLRequestRetrierProtocol>> requestRetriers;
  std::shared_ptr<QuorvoAILoggerProtocol> logger;
};

}  // namespace quorvo
