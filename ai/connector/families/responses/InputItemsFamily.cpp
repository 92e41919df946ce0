/*
 * Lists the input items of one stored response, a page at a time. The builder turns the options
 * that are set into a query below the response's own path, and the service decodes the answer as a
 * `Page`. Further pages are up to the caller, who passes a new `after`.
 */
#include "ai/connector/families/responses/InputItemsFamily.h"

#include "ai/connector/families/responses/QueryBuilder.h"
#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/model/responses/ResponsesForwarder.h"

namespace quorvo::QuorvoAIAPI::Responses::InputItems {
namespace {

struct RequestBuilder final : BaseRequestBuilderProtocol, ResponsesInputItemsRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/responses") {}

  platform::URLRequest list(const std::string& id, const GetInputItemsParameters& parameters) const override {
    QueryBuilder query;
    // Unset options leave no trace: with only `after` "a" and `limit` 20 the query is
    // "after=a&limit=20".
    query.add("include", parameters.include);
    query.add("after", parameters.after);
    query.add("limit", parameters.limit);
    return makeRequest({.path = {id, "input_items"}, .queryItems = query.items()});
  }
};

struct WebService final : BaseRESTWebServiceProtocol<ResponsesInputItemsRequestBuilderProtocol>,
                          ResponsesInputItemsWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<Page> list(std::string id, GetInputItemsParameters parameters) override {
    co_return co_await perform<Page>(requestBuilder().list(id, parameters));
  }
};

using API = Forwarder;

}  // namespace

std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context));
}

}  // namespace quorvo::QuorvoAIAPI::Responses::InputItems
