#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/images/ImagesAPI.h"

namespace quorvo {

class ImagesAPIWrapper final : public QuorvoAIImagesAPIProtocol, public WrappingErrorProtocol {
 public:
  ImagesAPIWrapper(std::shared_ptr<QuorvoAIImagesAPIProtocol> api,
                   std::shared_ptr<ErrorHandlerProtocol> errorHandler,
                   std::shared_ptr<CreditsCache> creditsCache)
      : WrappingErrorProtocol(std::move(errorHandler), std::move(creditsCache)), api_(std::move(api)) {}

  Task<ImageResponse> generation(QuorvoAIAPI::Images::Generation::Parameters parameters,
                                 Seconds timeoutInterval) override {
    return routed(api_, api_->generation(std::move(parameters), timeoutInterval));
  }
  Task<ImageResponse> edit(QuorvoAIAPI::Images::Edit::Parameters parameters,
                           Seconds timeoutInterval) override {
    return routed(api_, api_->edit(std::move(parameters), timeoutInterval));
  }

 private:
  std::shared_ptr<QuorvoAIImagesAPIProtocol> api_;
};

}  // namespace quorvo
