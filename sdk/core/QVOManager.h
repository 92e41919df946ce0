#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Outcome.h"
#include "sdk/core/configuration/QuorvoConfiguration.h"
#include "sdk/foundation/QuorvoUsageEvent.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

namespace quorvo {

class FacadeProtocol;
class QuorvoAIProtocol;

/// The library, for native callers. It is built when the library is loaded, starts with the default
/// configuration when the application will finish launching, and is never destroyed.
///
/// Callable from any thread. No call waits for the agent, and only an authorization tells how it ended.
/// A call ends at once if the system has no thread for the library's queues and delays: an authorization
/// with the refusal, and the log tells of each thread's first refusal. The next call tries again.
class QVOManager {
 public:
  /// The error is an `XPCError`.
  using AuthorizationResultHandler = std::function<void(platform::Outcome<std::string> result)>;
  /// Exactly one of the two is there.
  using AuthorizationHandler =
      std::function<void(std::optional<std::string> code, std::optional<platform::Error> error)>;

  static QVOManager& shared();
  static QVOManager& sharedInstance() { return shared(); }

  QVOManager(const QVOManager&) = delete;

  static QuorvoLogLevel logLevel();
  /// Any number works as a threshold, and is read back unchanged.
  static void setLogLevel(QuorvoLogLevel level);
  /// The handle gets the lines at or above the log level, on the main thread. An empty one removes it.
  static void setLogHandle(LogHandle handle);

  /// Only the first start counts.
  void startWithConfiguration(const QuorvoConfiguration& configuration);
  QuorvoConfiguration configuration() const;

  /// The AI service. Give it the application's OAuth client with `set` before the first call.
  QuorvoAIProtocol& ai() const;

  void showReleaseNotesWindowIfNeeded();
  void showReleaseNotesWindow();

  void reportUsageEvent(QuorvoUsageEvent event);
  /// A number that is no event is ignored.
  void reportUsageEvent(std::int64_t rawValue);

  void askUserToShareEmail();

  /// Asks the agent for an OAuth authorization code. The completion runs once, on the main thread.
  void requestAuthorizationCode(std::string clientID, AuthorizationResultHandler completion);
  void requestAuthorizationCode(std::string clientID, AuthorizationHandler completion);
  void requestAuthorizationCodeWithClientID(std::string clientID, AuthorizationHandler completionHandler);

 private:
  explicit QVOManager(std::shared_ptr<FacadeProtocol> facade);

  const std::shared_ptr<FacadeProtocol> facade_;
  const std::shared_ptr<CategorizedLoggerProtocol> log_;
};

}  // namespace quorvo
