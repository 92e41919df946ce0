#pragma once

#include <memory>

#include "platform/system/UserDefaults.h"
#include "sdk/core/facade/FacadeProtocol.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

/// Brings what earlier versions stored up to date, then builds and wires every component of the library.
/// It reaches neither the agent nor the network, and never waits for the user.
std::shared_ptr<FacadeProtocol> makeManagersFacade(std::shared_ptr<QuorvoLoggerProtocol> logger,
                                                   std::shared_ptr<platform::UserDefaults> userDefaults);

}  // namespace quorvo
