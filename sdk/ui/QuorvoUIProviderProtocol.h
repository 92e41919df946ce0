#pragma once

namespace quorvo {

class QuorvoUIProviderProtocol {
 public:
  virtual ~QuorvoUIProviderProtocol() = default;

  /// Switches the application's window restoration off for the rest of the process. Acts once.
  virtual void avoidModalAlerts() = 0;
};

}  // namespace quorvo
