#pragma once

#include <functional>
#include <memory>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/model/core/CancellableAsyncStream.h"
#include "ai/model/responses/events/StreamingEvent.h"
#include "platform/http/URLSession.h"

namespace quorvo {

/// A successful answer whose body is still to be read. Releasing it stops the transfer.
struct ByteStream {
  platform::AsyncBytes bytes;
  platform::HTTPURLResponse response;
  /// As it was sent.
  platform::URLRequest request;
};

using EventStream = std::shared_ptr<CancellableAsyncStream<QuorvoAIAPI::StreamingEvent>>;

/// Starts a job that reads the bytes as events. The stream ends normally with the bytes or when cancelled,
/// and with an error at a line that does not decode, at an error event or when the transfer fails.
/// However it ends, the transfer stops.
EventStream makeEventStream(ByteStream source, std::shared_ptr<QuorvoAILoggerProtocol> logger);

/// The same, for a transport that is also to be told of the end through `cancel`.
EventStream makeLegacyEventStream(ByteStream source, std::function<void()> cancel,
                                  std::shared_ptr<QuorvoAILoggerProtocol> logger);

}  // namespace quorvo
