#pragma once

#include "ai/connector/Limits.h"
#include "ai/connector/frame/WebServiceContext.h"

namespace quorvo {

/// The one road of every AI request: adapters, the exchange, the status check, and at most one resend.
/// Immutable and callable from any thread; it must outlive the calls that are awaited on it.
class BaseWebServiceProtocol {
 public:
  struct Answer {
    Data data;
    platform::HTTPURLResponse response;
  };

  explicit BaseWebServiceProtocol(WebServiceContext context) : context_(std::move(context)) {}

  const auto& session() const { return context_.session; }
  const auto& requestAdapters() const { return context_.requestAdapters; }
  const auto& requestRetriers() const { return context_.requestRetriers; }
  const auto& logger() const { return context_.logger; }

  /// A failing status is a `WebServiceError`; the errors of adapters and of the session pass unchanged. A
  /// successful answer longer than `mostBytes` fails with the session's `badServerResponse`.
  Task<Answer> performRequest(platform::URLRequest request, std::size_t mostBytes = mostAnswerBytes) const;

  /// Throws `CancellationError` if the task is cancelled before an adapter or after the last.
  Task<platform::URLRequest> applyAdapters(platform::URLRequest request) const;

  /// Throws unless the status is from 200 to 299.
  static void validate(const platform::HTTPURLResponse& response, const platform::URLRequest& request,
                       const Data& data);

 protected:
  /// Throws for a response that is not HTTP.
  static platform::HTTPURLResponse httpResponse(const platform::URLResponse& response,
                                                const platform::URLRequest& request);

  /// Calls `send` again with the request as it was sent, if its status check fails and a retrier agrees.
  template <class Send>
  std::invoke_result_t<Send, platform::URLRequest> withOneResend(platform::URLRequest request,
                                                                 Send send) const {
    auto first = co_await platform::outcomeOf(send(std::move(request)));
    if (first) co_return std::move(*first);
    co_return co_await send(co_await requestToResend(first.error()));
  }

 private:
  Task<Answer> sendRequest(std::size_t mostBytes, platform::URLRequest request) const;
  /// Throws `failure` if there is to be no resend.
  Task<platform::URLRequest> requestToResend(AnyError failure) const;

  WebServiceContext context_;
};

}  // namespace quorvo
