#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/videos/VideosAPI.h"

namespace quorvo {

class VideosAPIWrapper final : public QuorvoAIVideosAPIProtocol, public WrappingErrorProtocol {
 public:
  VideosAPIWrapper(std::shared_ptr<QuorvoAIVideosAPIProtocol> api,
                   std::shared_ptr<ErrorHandlerProtocol> errorHandler,
                   std::shared_ptr<CreditsCache> creditsCache)
      : WrappingErrorProtocol(std::move(errorHandler), std::move(creditsCache)), api_(std::move(api)) {}

  Task<VideoResponse> generate(QuorvoAIAPI::Videos::Generation::Parameters parameters,
                               Seconds timeoutInterval) override {
    return routed(api_, api_->generate(std::move(parameters), timeoutInterval));
  }
  Task<VideoResponse> retrieve(std::string videoID, Seconds timeoutInterval) override {
    return routed(api_, api_->retrieve(std::move(videoID), timeoutInterval));
  }
  Task<Data> content(std::string videoID, std::optional<QuorvoAIAPI::Videos::Content::Variant> variant,
                     Seconds timeoutInterval) override {
    return routed(api_, api_->content(std::move(videoID), std::move(variant), timeoutInterval));
  }

 private:
  std::shared_ptr<QuorvoAIVideosAPIProtocol> api_;
};

}  // namespace quorvo
