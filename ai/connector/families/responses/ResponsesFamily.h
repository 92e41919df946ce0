/*
 * Declares the two layers behind the responses API: a builder that makes requests without sending
 * them, and a web service that sends them and returns tasks. Both have the same seven operations,
 * so a new one needs an entry in each, as well as in the implementations and the forwarding API
 * object.
 */
#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/connector/streaming/EventStream.h"
#include "ai/model/responses/ResponsesAPI.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Its operations overwrite the parameters' `stream` and `background`. They throw for parameters that cannot
/// be encoded, and for an identifier that is no path segment.
class ResponsesRequestBuilderProtocol {
 public:
  virtual ~ResponsesRequestBuilderProtocol() = default;

  // The three creating operations differ only in how the answer is delivered, so the choice of
  // method decides, not the flags in the parameters.
  virtual platform::URLRequest create(CreateRequestParameters parameters) const = 0;
  virtual platform::URLRequest createBackground(CreateRequestParameters parameters) const = 0;
  virtual platform::URLRequest createStream(CreateRequestParameters parameters) const = 0;
  virtual platform::URLRequest get(const std::string& id, GetResponseParameters parameters) const = 0;
  virtual platform::URLRequest getStream(const std::string& id, GetResponseParameters parameters) const = 0;
  virtual platform::URLRequest cancel(const std::string& id) const = 0;
  virtual platform::URLRequest delete_(const std::string& id) const = 0;
};

// Parameters and identifiers are passed by value, so that a coroutine that implements an operation
// owns them until it has finished.
class ResponsesWebServiceProtocol {
 public:
  virtual ~ResponsesWebServiceProtocol() = default;

  virtual Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) = 0;
  virtual Task<Response> createBackground(CreateRequestParameters parameters) = 0;
  virtual Task<EventStream> createStream(CreateRequestParameters parameters) = 0;
  virtual Task<Response> get(std::string id, GetResponseParameters parameters) = 0;
  virtual Task<EventStream> getStream(std::string id, GetResponseParameters parameters) = 0;
  virtual Task<Response> cancel(std::string id) = 0;
  virtual Task<DeletedResponse> delete_(std::string id) = 0;
};

/// With the listing of input items.
std::shared_ptr<QuorvoAIResponsesAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Responses
