/*
 * Declares the request builder for listing a response's input items and the factory for the API,
 * whose public interface doubles as that of the web service.
 */
#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/responses/ResponsesAPI.h"

namespace quorvo::QuorvoAIAPI::Responses::InputItems {

class ResponsesInputItemsRequestBuilderProtocol {
 public:
  virtual ~ResponsesInputItemsRequestBuilderProtocol() = default;

  /// Throws for an identifier that is no path segment.
  virtual platform::URLRequest list(const std::string& id,
                                    const GetInputItemsParameters& parameters) const = 0;
};

using ResponsesInputItemsWebServiceProtocol = QuorvoAIResponsesInputItemsAPIProtocol;

// The factory for responses calls this with its own context and exposes the result as
// `inputItems()`.
std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Responses::InputItems
