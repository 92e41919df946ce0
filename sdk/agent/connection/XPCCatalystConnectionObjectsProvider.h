#pragma once

#include "sdk/foundation/UIRoles.h"

namespace quorvo {

/// The role in which the connector accepts the provider. It builds its connections itself.
class XPCConnectionBuilderProtocol {
 public:
  virtual ~XPCConnectionBuilderProtocol() = default;
};

class XPCConnectionObjectsProviderProtocol : public XPCConnectionBuilderProtocol,
                                             public URLOpenerProtocol,
                                             public UIProviderProtocol {};

/// Fills the three roles. The library asks nothing of it.
class XPCCatalystConnectionObjectsProvider final : public XPCConnectionObjectsProviderProtocol {};

}  // namespace quorvo
