/*
 * Starts video jobs, looks them up and downloads their content, with one request for each call.
 * The API object translates the public operations into those of the web service, which has the
 * builder make a request and then sends it. Creation and retrieval decode a `VideoResponse`,
 * whereas a download returns the body's bytes as they are. A caller that wants a finished video
 * has to repeat the retrieval itself.
 */
#include "ai/connector/families/media/VideosFamily.h"

#include "ai/connector/Limits.h"
#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/connector/frame/BaseRequestBuilderProtocol.h"

namespace quorvo::QuorvoAIAPI::Videos {
namespace {

using platform::URLRequest;

struct RequestBuilder final : BaseRequestBuilderProtocol, VideosRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/videos") {}

  URLRequest makeCreateRequest(const Generation::Parameters& parameters,
                               Seconds timeoutInterval) const override {
    // The endpoint names no path, so the job is posted to the base path itself. The timeout is
    // part of the endpoint here and needs no later `withTimeout`.
    return makeRequest({.method = "POST", .body = jsonBody(parameters), .timeoutInterval = timeoutInterval});
  }

  URLRequest makeRetrieveRequest(const std::string& videoID, Seconds timeoutInterval) const override {
    return makeRequest({.path = {videoID}, .timeoutInterval = timeoutInterval});
  }

  URLRequest makeContentRequest(const std::string& videoID, const std::optional<Content::Variant>& variant,
                                Seconds timeoutInterval) const override {
    Endpoint endpoint = {.path = {videoID, "content"}, .timeoutInterval = timeoutInterval};
    // The optional list has to be created before an item can be added. A variant "x" for the video
    // "v" gives "v/content?variant=x"; without a variant the list stays unset and there is no
    // query.
    if (variant) endpoint.queryItems.emplace().push_back({"variant", std::string(variant->rawValue())});
    return makeRequest(std::move(endpoint));
  }
};

struct WebService final : BaseRESTWebServiceProtocol<VideosRequestBuilderProtocol>, VideosWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<VideoResponse> createVideo(Generation::Parameters parameters, Seconds timeoutInterval) override {
    co_return co_await perform<VideoResponse>(
        requestBuilder().makeCreateRequest(parameters, timeoutInterval));
  }

  // The identifier is taken by value so that it lives in the coroutine's frame; a reference could
  // dangle if the task ran after the caller's string was gone.
  Task<VideoResponse> retrieveVideo(std::string videoID, Seconds timeoutInterval) override {
    co_return co_await perform<VideoResponse>(requestBuilder().makeRetrieveRequest(videoID, timeoutInterval));
  }

  Task<Data> downloadVideoContent(std::string videoID, std::optional<Content::Variant> variant,
                                  Seconds timeoutInterval) override {
    URLRequest request = requestBuilder().makeContentRequest(videoID, variant, timeoutInterval);
    // `mostVideoContentBytes` is handed over for this request alone; the two calls that decode
    // JSON do not pass it.
    co_return (co_await performRequest(std::move(request), mostVideoContentBytes)).data;
  }
};

// The public operations and those of the service have different names, such as `generate` and
// `createVideo`, so the calls are matched by hand here.
class API final : public QuorvoAIVideosAPIProtocol {
 public:
  explicit API(std::shared_ptr<VideosWebServiceProtocol> webService) : webService_(std::move(webService)) {}

  Task<VideoResponse> generate(Generation::Parameters parameters, Seconds timeoutInterval) override {
    return webService_->createVideo(std::move(parameters), timeoutInterval);
  }
  Task<VideoResponse> retrieve(std::string videoID, Seconds timeoutInterval) override {
    return webService_->retrieveVideo(std::move(videoID), timeoutInterval);
  }
  Task<Data> content(std::string videoID, std::optional<Content::Variant> variant,
                     Seconds timeoutInterval) override {
    return webService_->downloadVideoContent(std::move(videoID), std::move(variant), timeoutInterval);
  }

 private:
  // Shared ownership keeps the service alive as long as this object, which the service's
  // coroutines rely on while they use its members.
  std::shared_ptr<VideosWebServiceProtocol> webService_;
};

}  // namespace

std::shared_ptr<QuorvoAIVideosAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context));
}

}  // namespace quorvo::QuorvoAIAPI::Videos
