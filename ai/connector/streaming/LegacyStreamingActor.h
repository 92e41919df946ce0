#pragma once

#include <functional>
#include <map>
#include <memory>

#include "ai/connector/Limits.h"
#include "platform/http/FailureBody.h"
#include "platform/http/URLSession.h"

namespace quorvo {

/// Streams answers through data tasks and their delegate, where the session offers no streamed bytes.
/// Make it with `std::make_shared`. Callable from any thread; releasing it cancels its transfers.
class LegacyStreamingActor : public std::enable_shared_from_this<LegacyStreamingActor> {
 public:
  /// Throws for a response that is not HTTP.
  using URLResponseConverter =
      std::function<platform::HTTPURLResponse(const platform::URLResponse&, const platform::URLRequest&)>;
  using ErrorFromResponse =
      std::function<AnyError(const Data&, const platform::HTTPURLResponse&, const platform::URLRequest&)>;

  struct Stream {
    /// Ends with the transfer's error, unless that is its cancellation.
    platform::AsyncBytes bytes;
    platform::HTTPURLResponse response;
    platform::URLRequest request;
    /// Callable from any thread, any number of times.
    std::function<void()> cancel;
  };

  explicit LegacyStreamingActor(std::shared_ptr<platform::URLSession> session)
      : session_(std::move(session)) {}
  ~LegacyStreamingActor();

  /// Returns with the head of a successful answer. For any other status it collects the body, and fails with
  /// the error made of that. Cancelling the calling task does not end the wait.
  Task<Stream> startStream(platform::URLRequest urlRequest, URLResponseConverter urlResponseConverter,
                           ErrorFromResponse errorFromResponse);

 private:
  class LegacyStreamingDelegate;
  using DataTask = platform::URLSessionDataTask;

  struct StreamState {
    platform::URLRequest urlRequest;
    /// From the head of a successful answer on.
    std::optional<platform::AsyncBytes::Producer> byteContinuation;
    platform::Continuation<Stream> responseContinuation;
    std::shared_ptr<DataTask> task;
    bool collectingErrorBody = false;
    /// The start of the body of a failing answer.
    platform::FailureBody errorBody{mostErrorBodyBytes};
    std::optional<platform::URLResponse> storedURLResponse;
    URLResponseConverter urlResponseConverter;
    ErrorFromResponse errorFromResponse;

    AnyError errorOfFailedAnswer();
  };

  /// Whether the transfer may go on.
  bool receiveResponse(platform::URLResponse response, DataTask& task);
  void receiveData(std::string_view chunk, DataTask& task);
  void completeTask(DataTask& task, std::optional<AnyError> error);
  void finishStream(DataTask& task) { completeTask(task, std::nullopt); }
  std::function<void()> cancelAction(std::weak_ptr<DataTask> task);

  /// Entered with `sync` alone, which keeps a transfer's steps in the order of their delivery.
  const platform::Queue queue_ = platform::DispatchQueue::serial("LegacyStreamingActor");
  std::map<const DataTask*, StreamState> stateByTask_;
  const std::shared_ptr<platform::URLSession> session_;
};

}  // namespace quorvo
