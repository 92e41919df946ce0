#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/images/ImagesAPI.h"

namespace quorvo::QuorvoAIAPI::Images {

/// Both operations throw an `EncodingError` for parameters that cannot be sent.
class ImagesRequestBuilderProtocol {
 public:
  virtual ~ImagesRequestBuilderProtocol() = default;

  virtual platform::URLRequest makeGenerationRequest(const Generation::Parameters& parameters) const = 0;
  virtual platform::URLRequest makeEditRequest(const Edit::Parameters& parameters) const = 0;
};

using ImagesWebServiceProtocol = QuorvoAIImagesAPIProtocol;

std::shared_ptr<QuorvoAIImagesAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Images
