#pragma once

#include "platform/base/Text.h"
#include "sdk/agent/XPCError.h"
#include "sdk/foundation/concurrency/DispatchWorker.h"
#include "sdk/foundation/logging/LoggerProtocols.h"

// Wrappers around the helpers' completions.
namespace quorvo {

/// Hands each result to a queue, and completes there.
template <class Result>
std::function<void(Result)> completingOn(DispatchWorker worker, std::function<void(Result)> completion) {
  auto shared = std::make_shared<const std::function<void(Result)>>(std::move(completion));
  return [worker = std::move(worker), shared](Result result) {
    worker.async([shared, result = std::move(result)] mutable { (*shared)(std::move(result)); });
  };
}

/// Logs a failure, and a success only if asked to: its value may be a secret.
template <class T>
XPCCompletion<T> loggingCompletion(std::shared_ptr<CategorizedLoggerProtocol> log, std::string prefix,
                                   bool logsSuccess, XPCCompletion<T> completion) {
  return [log = std::move(log), prefix = std::move(prefix), logsSuccess,
          completion = std::move(completion)](XPCResult<T> result) {
    if (!result)
      log->error(platform::Error(result.error()));
    else if (logsSuccess)
      log->verbose([&] { return platform::trimmingWhitespace(prefix + " " + LogMessage(*result).text()); });
    completion(std::move(result));
  };
}

/// A failure handler that completes with the error as it is.
template <class T>
std::function<void(XPCError)> failing(XPCCompletion<T> completion) {
  return
      [completion = std::move(completion)](XPCError error) { completion(std::unexpected(std::move(error))); };
}

/// A failure handler that completes with a `remoteObjectProxyError` around the error.
template <class T>
std::function<void(XPCError)> failingWithProxyError(XPCCompletion<T> completion) {
  return [completion = std::move(completion)](const XPCError& error) {
    completion(std::unexpected(XPCError(XPCError::ErrorCode::remoteObjectProxyError,
                                        error.remoteObjectProxyType(), std::nullopt, error)));
  };
}

}  // namespace quorvo
