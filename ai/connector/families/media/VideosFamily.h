#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/videos/VideosAPI.h"

namespace quorvo::QuorvoAIAPI::Videos {

/// Its operations throw for parameters that cannot be encoded, and for an identifier that is no path segment.
class VideosRequestBuilderProtocol {
 public:
  virtual ~VideosRequestBuilderProtocol() = default;

  virtual platform::URLRequest makeCreateRequest(const Generation::Parameters& parameters,
                                                 Seconds timeoutInterval) const = 0;
  virtual platform::URLRequest makeRetrieveRequest(const std::string& videoID,
                                                   Seconds timeoutInterval) const = 0;
  virtual platform::URLRequest makeContentRequest(const std::string& videoID,
                                                  const std::optional<Content::Variant>& variant,
                                                  Seconds timeoutInterval) const = 0;
};

class VideosWebServiceProtocol {
 public:
  virtual ~VideosWebServiceProtocol() = default;

  virtual Task<VideoResponse> createVideo(Generation::Parameters parameters, Seconds timeoutInterval) = 0;
  virtual Task<VideoResponse> retrieveVideo(std::string videoID, Seconds timeoutInterval) = 0;
  virtual Task<Data> downloadVideoContent(std::string videoID, std::optional<Content::Variant> variant,
                                          Seconds timeoutInterval) = 0;
};

/// Each call is one request: nothing waits for a job.
std::shared_ptr<QuorvoAIVideosAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Videos
