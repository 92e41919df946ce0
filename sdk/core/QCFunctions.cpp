#include "sdk/core/QCFunctions.h"

#include "sdk/foundation/logging/QuorvoLogger.h"

namespace quorvo {

void QCReportUsageEvent(std::string_view eventName, const std::optional<platform::UserInfo>&) {
  constexpr std::pair<std::string_view, QuorvoUsageEvent> events[] = {
      {"sign-in", QuorvoUsageEvent::signIn},
      {"sign-out", QuorvoUsageEvent::signOut},
      {"user-interaction", QuorvoUsageEvent::userInteraction},
  };
  for (auto [name, event] : events)
    if (name == eventName) QVOManager::shared().reportUsageEvent(event);
}

void QCShowReleaseNotesWindowIfNeeded() { QVOManager::shared().showReleaseNotesWindowIfNeeded(); }

void QCShowReleaseNotesWindow() { QVOManager::shared().showReleaseNotesWindow(); }

void QCRequestAuthorizationCode(std::string clientID, QVOManager::AuthorizationHandler completion) {
  QVOManager::shared().requestAuthorizationCode(std::move(clientID), std::move(completion));
}

void QCEnableDebugLogging(bool) { QVOManager::setLogLevel(QuorvoLogLevel::verbose); }

void QCAskUserToShareEmail(bool, const std::function<void(QCUserEmailSharingResponse)>&) {}

std::optional<QCUserEmailSharingResponse> QCGetLastUserEmailSharingResponse() {
  QuorvoLogger::shared()->error("Method QCGetLastUserEmailSharingResponse is no longer available");
  return std::nullopt;
}

}  // namespace quorvo
