#include "platform/desktop/Alert.h"

namespace quorvo::platform {

Alert Alert::forError(const Error& error, std::string title) {
  auto options = error.userInfoValue<std::vector<std::string>>(NSLocalizedRecoveryOptionsErrorKey);
  return {
      .title = std::move(title),
      .messageText = error.localizedDescription(),
      .informativeText = error.userInfoValue<std::string>(NSLocalizedRecoverySuggestionErrorKey).value_or(""),
      .buttons = options && !options->empty() ? *options : std::vector<std::string>{"OK"},
  };
}

}  // namespace quorvo::platform
