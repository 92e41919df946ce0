#pragma once

#include "ai/connector/frame/BaseWebServiceProtocol.h"
#include "ai/model/core/AICoding.h"

namespace quorvo {

/// The base of a family's web service: its request builder and the typed send. A family that streams names
/// the streaming refinement as `Base`.
template <class RequestBuilderProtocol,
          std::derived_from<BaseWebServiceProtocol> Base = BaseWebServiceProtocol>
class BaseRESTWebServiceProtocol : public Base {
 public:
  BaseRESTWebServiceProtocol(WebServiceContext context,
                             std::shared_ptr<const RequestBuilderProtocol> requestBuilder)
      : Base(std::move(context)), requestBuilder_(std::move(requestBuilder)) {}

  const RequestBuilderProtocol& requestBuilder() const { return *requestBuilder_; }

  /// Decodes on the caller's queue. The decoder's error passes unchanged.
  template <class Result>
  Task<Result> perform(platform::URLRequest request) const {
    auto answer = co_await this->performRequest(std::move(request));
    co_return json::decode<Result>(answer.data.view(), aiCoding);
  }

  static platform::URLRequest withTimeout(platform::URLRequest request, Seconds timeoutInterval) {
    request.timeoutInterval = timeoutInterval;
    return request;
  }

 private:
  std::shared_ptr<const RequestBuilderProtocol> requestBuilder_;
};

template <class WebService, class RequestBuilder>
std::shared_ptr<WebService> makeWebService(const WebServiceContext& context) {
  return std::make_shared<WebService>(context, std::make_shared<RequestBuilder>(context.baseURL));
}

}  // namespace quorvo
