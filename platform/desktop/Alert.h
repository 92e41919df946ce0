#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/dispatch/Task.h"

namespace quorvo::platform {

/// An informational alert. Its texts are plain, and may come from anywhere.
struct Alert {
  std::string title;
  std::string messageText;
  std::string informativeText;
  std::vector<std::string> buttons;  ///< Never empty.

  /// The error's description, its recovery suggestion, and its recovery options or else "OK".
  static Alert forError(const Error& error, std::string title);

  bool operator==(const Alert&) const = default;
};

/// Shows alerts, one at a time and in the order asked. Callable from any thread.
class AlertPresenter {
 public:
  /// The desktop's own, which shows a `zenity` window and closes it when the application terminates.
  /// Where no window can be had, the text goes to standard error and the alert counts as closed.
  static const std::shared_ptr<AlertPresenter>& system();

  virtual ~AlertPresenter() = default;

  /// Ends when the alert has gone, with the index of the chosen button, or nothing if it was just closed.
  /// The caller's thread is free meanwhile.
  virtual Task<std::optional<std::int64_t>> runModal(Alert alert) = 0;
};

}  // namespace quorvo::platform
