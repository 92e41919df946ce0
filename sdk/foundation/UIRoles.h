#pragma once

// The roles in which the UI provider accepts the connection objects provider. The library asks nothing of
// either: alerts and URLs go straight to the desktop.
namespace quorvo {

class UIProviderProtocol {
 public:
  virtual ~UIProviderProtocol() = default;
};

class URLOpenerProtocol {
 public:
  virtual ~URLOpenerProtocol() = default;
};

}  // namespace quorvo
