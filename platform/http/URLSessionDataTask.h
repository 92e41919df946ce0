#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/http/URLResponse.h"

namespace quorvo::platform {

/// One transfer. Callable from any thread, also from its delegate, which none of these calls ever runs
/// itself. Once resumed, it goes on to its end even if nobody holds it.
class URLSessionDataTask {
 public:
  virtual ~URLSessionDataTask() = default;

  /// Starts it, or lets it go on after `suspend`.
  virtual void resume() = 0;
  /// Stops reading from the network; what was already read still arrives. The time-out rests meanwhile.
  virtual void suspend() = 0;
  /// Ends it with the `cancelled` error, unless it has ended.
  virtual void cancel() = 0;
};

/// Hears of a transfer: the head, the chunks of the body, then exactly one completion.
///
/// The calls come in that order and one at a time, on the thread that serves all transfers, so they must be
/// brief. One that throws ends the transfer with that error.
class URLSessionDataDelegate {
 public:
  enum class ResponseDisposition { cancel, allow };

  virtual ~URLSessionDataDelegate() = default;

  /// The whole request has left the process.
  virtual void didSendRequest(URLSessionDataTask& /*task*/) {}
  virtual ResponseDisposition didReceiveResponse(URLSessionDataTask& task, URLResponse response) = 0;
  /// The chunk is valid during the call only.
  virtual void didReceiveData(URLSessionDataTask& task, std::string_view chunk) = 0;
  /// Without an error, a head has come before. The task releases its delegate after this call.
  virtual void didComplete(URLSessionDataTask& task, std::optional<AnyError> error) = 0;
};

}  // namespace quorvo::platform
