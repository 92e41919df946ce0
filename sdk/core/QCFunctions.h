#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "sdk/core/QVOManager.h"

// The library's older interface, a thin layer over `QVOManager`. Callable from any thread.
namespace quorvo {

enum class QCUserEmailSharingResponse {};

/// Reports "sign-in", "sign-out" or "user-interaction" and ignores any other name.
/// The information is not sent.
void QCReportUsageEvent(std::string_view eventName,
                        const std::optional<platform::UserInfo>& eventInfo = std::nullopt);

void QCShowReleaseNotesWindowIfNeeded();
void QCShowReleaseNotesWindow();

void QCRequestAuthorizationCode(std::string clientID, QVOManager::AuthorizationHandler completion);

/// Sets the log level to `verbose`, whatever the flag.
void QCEnableDebugLogging(bool enable);

/// Asks nothing, and never calls the completion. Use `QVOManager::askUserToShareEmail`.
void QCAskUserToShareEmail(bool forced, const std::function<void(QCUserEmailSharingResponse)>& completion);

/// No longer available: logs that as an error, and gives nothing.
std::optional<QCUserEmailSharingResponse> QCGetLastUserEmailSharingResponse();

}  // namespace quorvo
