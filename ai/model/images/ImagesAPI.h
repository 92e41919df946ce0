#pragma once

#include "ai/model/images/ImageParameters.h"
#include "ai/model/images/ImageResponse.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

/// Each operation gives one whole answer, whatever its request says about streaming.
class QuorvoAIImagesAPIProtocol {
 public:
  using ImageResponse = QuorvoAIAPI::Images::ImageResponse;

  virtual ~QuorvoAIImagesAPIProtocol() = default;

  virtual Task<ImageResponse> generation(QuorvoAIAPI::Images::Generation::Parameters parameters,
                                         Seconds timeoutInterval) = 0;
  virtual Task<ImageResponse> edit(QuorvoAIAPI::Images::Edit::Parameters parameters,
                                   Seconds timeoutInterval) = 0;
};

}  // namespace quorvo

namespace quorvo::QuorvoAIAPI::Images {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIImagesAPIProtocol {
 public:
  explicit Forwarder(std::shared_ptr<QuorvoAIImagesAPIProtocol> imagesAPI)
      : imagesAPI_(std::move(imagesAPI)) {}

  Task<ImageResponse> generation(Generation::Parameters parameters, Seconds timeoutInterval) override {
    return imagesAPI_->generation(std::move(parameters), timeoutInterval);
  }
  Task<ImageResponse> edit(Edit::Parameters parameters, Seconds timeoutInterval) override {
    return imagesAPI_->edit(std::move(parameters), timeoutInterval);
  }

 private:
  std::shared_ptr<QuorvoAIImagesAPIProtocol> imagesAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Images
