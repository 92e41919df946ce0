/*
 * Creates, fetches, cancels and deletes responses, either as one decoded object or as a stream of
 * events. A call passes from the API object to the web service, which asks the builder for a
 * request and then performs or streams it. The builder reduces its creating and fetching
 * operations to two private helpers steered by a `Delivery` value, so that flags and headers agree
 * with the way the service reads the answer. Input items are listed by a separate API object that
 * is built from the same context.
 */
#include "ai/connector/families/responses/ResponsesFamily.h"

#include "ai/connector/families/responses/InputItemsFamily.h"
#include "ai/connector/families/responses/QueryBuilder.h"
#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/connector/streaming/BaseStreamingWebServiceProtocol.h"

namespace quorvo::QuorvoAIAPI::Responses {
namespace {

using platform::URLRequest;

class RequestBuilder final : public BaseRequestBuilderProtocol, public ResponsesRequestBuilderProtocol {
 public:
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/responses") {}

  // The parameters arrive by value, so the helper may overwrite their flags without touching the
  // caller's object.
  URLRequest create(CreateRequestParameters parameters) const override {
    return creation(parameters, Delivery::whole);
  }
  URLRequest createBackground(CreateRequestParameters parameters) const override {
    return creation(parameters, Delivery::background);
  }
  URLRequest createStream(CreateRequestParameters parameters) const override {
    return creation(parameters, Delivery::stream);
  }
  URLRequest get(const std::string& id, GetResponseParameters parameters) const override {
    return retrieval(id, parameters, Delivery::whole);
  }
  URLRequest getStream(const std::string& id, GetResponseParameters parameters) const override {
    return retrieval(id, parameters, Delivery::stream);
  }
  URLRequest cancel(const std::string& id) const override {
    // The action is a path segment after the identifier, and the POST has no body.
    return makeRequest({.method = "POST", .path = {id, "cancel"}});
  }
  // The trailing underscore is needed because `delete` is a C++ keyword.
  URLRequest delete_(const std::string& id) const override {
    return makeRequest({.method = "DELETE", .path = {id}});
  }

 private:
  // How the answer is to arrive. Creation uses all three values, retrieval only `whole` and
  // `stream`.
  enum class Delivery { whole, background, stream };

  static platform::HTTPHeaders headersFor(Delivery delivery) {
    // Only a stream asks for the event stream media type; the other two add no header.
    if (delivery != Delivery::stream) return {};
    return {{"Accept", eventStreamMediaType}};
  }

  URLRequest creation(CreateRequestParameters& parameters, Delivery delivery) const {
    // Both flags are set on every path, so nothing left over in the parameters gets through.
    // `whole` gives false and false, `stream` sets only the first and `background` only the
    // second; they are never both true. This has to happen before `jsonBody` reads the parameters.
    parameters.stream = delivery == Delivery::stream;
    parameters.background = delivery == Delivery::background;
    return makeRequest({.method = "POST", .headers = headersFor(delivery), .body = jsonBody(parameters)});
  }

  URLRequest retrieval(const std::string& id, GetResponseParameters& parameters, Delivery delivery) const {
    parameters.stream = delivery == Delivery::stream;
    QueryBuilder query;
    // The flag was set just above, so the query always has it: a plain `get` sends "stream=false",
    // and `getStream` with `startingAfter` 5 sends "stream=true&starting_after=5".
    query.add("stream", parameters.stream);
    query.add("include", parameters.include);
    query.add("starting_after", parameters.startingAfter);
    query.add("include_obfuscation", parameters.includeObfuscation);
    return makeRequest({.path = {id}, .queryItems = query.items(), .headers = headersFor(delivery)});
  }
};

// The streaming base is passed as the second template argument because this service needs
// `streamEvents` beside `perform`.
struct WebService final
    : BaseRESTWebServiceProtocol<ResponsesRequestBuilderProtocol, BaseStreamingWebServiceProtocol>,
      ResponsesWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) override {
    // Only this operation takes a timeout from the caller; the others send the request just as the
    // builder made it.
    co_return co_await perform<Response>(
        withTimeout(requestBuilder().create(std::move(parameters)), timeoutInterval));
  }
  Task<Response> createBackground(CreateRequestParameters parameters) override {
    co_return co_await perform<Response>(requestBuilder().createBackground(std::move(parameters)));
  }
  Task<EventStream> createStream(CreateRequestParameters parameters) override {
    // The builder's streaming variant must be paired with `streamEvents`: a request from `create`
    // would bring one JSON object instead of events.
    co_return co_await streamEvents(requestBuilder().createStream(std::move(parameters)));
  }
  Task<Response> get(std::string id, GetResponseParameters parameters) override {
    co_return co_await perform<Response>(requestBuilder().get(id, std::move(parameters)));
  }
  Task<EventStream> getStream(std::string id, GetResponseParameters parameters) override {
    co_return co_await streamEvents(requestBuilder().getStream(id, std::move(parameters)));
  }
  Task<Response> cancel(std::string id) override {
    co_return co_await perform<Response>(requestBuilder().cancel(id));
  }
  Task<DeletedResponse> delete_(std::string id) override {
    co_return co_await perform<DeletedResponse>(requestBuilder().delete_(id));
  }
};

class API final : public QuorvoAIResponsesAPIProtocol {
 public:
  API(std::shared_ptr<ResponsesWebServiceProtocol> webService,
      std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems)
      : webService_(std::move(webService)), inputItems_(std::move(inputItems)) {}

  // Every call returns the same shared object, which stays usable after this API object is gone.
  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() override { return inputItems_; }

  Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) override {
    return webService_->create(std::move(parameters), timeoutInterval);
  }
  Task<Response> createBackground(CreateRequestParameters parameters) override {
    return webService_->createBackground(std::move(parameters));
  }
  Task<EventStream> createStream(CreateRequestParameters parameters) override {
    return webService_->createStream(std::move(parameters));
  }
  Task<Response> get(std::string id, GetResponseParameters parameters) override {
    return webService_->get(std::move(id), std::move(parameters));
  }
  Task<EventStream> getStream(std::string id, GetResponseParameters parameters) override {
    return webService_->getStream(std::move(id), std::move(parameters));
  }
  Task<Response> cancel(std::string id) override { return webService_->cancel(std::move(id)); }
  Task<DeletedResponse> delete_(std::string id) override { return webService_->delete_(std::move(id)); }

 private:
  // Both members are set once in the constructor and are not replaced, so calls need no check for
  // a change of service.
  std::shared_ptr<ResponsesWebServiceProtocol> webService_;
  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems_;
};

}  // namespace

std::shared_ptr<QuorvoAIResponsesAPIProtocol> makeAPI(const WebServiceContext& context) {
  // The two halves have separate web services, but one context configures them both.
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context),
                               InputItems::makeAPI(context));
}

}  // namespace quorvo::QuorvoAIAPI::Responses
