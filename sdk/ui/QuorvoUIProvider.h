#pragma once

#include <memory>

#include "platform/desktop/Alert.h"
#include "platform/desktop/Workspace.h"
#include "platform/system/Bundle.h"
#include "sdk/foundation/UIRoles.h"
#include "sdk/foundation/concurrency/Atomic.h"
#include "sdk/foundation/logging/LoggerProtocols.h"
#include "sdk/ui/PresentableError.h"
#include "sdk/ui/QuorvoUIProviderProtocol.h"

namespace quorvo {

/// The library's only user interface: an alert for an error, and the page behind the chosen button.
/// Callable from any thread. It must outlive its alerts.
class QuorvoUIProvider final : public QuorvoUIProviderProtocol {
 public:
  QuorvoUIProvider(std::shared_ptr<CategorizedLoggerProtocol> log,
                   std::shared_ptr<UIProviderProtocol> uiProvider,
                   std::shared_ptr<URLOpenerProtocol> urlOpener,
                   platform::Bundle applicationBundle = platform::Bundle::main(),
                   std::shared_ptr<platform::AlertPresenter> alerts = platform::AlertPresenter::system(),
                   std::shared_ptr<platform::Workspace> workspace = platform::Workspace::system());

  void avoidModalAlerts() override;

  /// Starts on the main thread and ends when the alert has closed; the main thread runs on meanwhile.
  /// A chosen page that is no web page stays closed, with a warning. Cannot fail.
  Task<> presentAlert(std::shared_ptr<const PresentableError> presentable);

  /// The error with the application's name in place of each "%{app_name}" in its texts.
  platform::Error alertError(const PresentableError& presentable) const;

 private:
  struct MutableState {
    bool isAvoidModalAlertsCalled = false;
  };

  std::string applicationName() const;

  const std::shared_ptr<CategorizedLoggerProtocol> log_;
  Atomic<MutableState> mutableState_;
  const std::shared_ptr<UIProviderProtocol> uiProvider_;
  const std::shared_ptr<URLOpenerProtocol> urlOpener_;
  const platform::Bundle applicationBundle_;
  const std::shared_ptr<platform::AlertPresenter> alerts_;
  const std::shared_ptr<platform::Workspace> workspace_;
};

}  // namespace quorvo
