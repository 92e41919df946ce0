#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/models/ModelsAPI.h"

namespace quorvo::QuorvoAIAPI::Models {

/// One entry of the service's list.
struct ModelInfoResponse {
  struct ModelInfo {
    std::optional<Model::Mode> mode;
    /// One for each member that is named "supports…" and is true.
    Model::Capabilities capabilities;
    std::optional<std::int64_t> maxInputTokens;
    std::optional<std::int64_t> maxOutputTokens;

    static ModelInfo decode(const json::Decoder& in);
    static const json::Fields<ModelInfo> codingKeys;
  };

  std::string modelName;
  ModelInfo modelInfo;

  static const json::Fields<ModelInfoResponse> codingKeys;
};

class ModelsRequestBuilderProtocol {
 public:
  virtual ~ModelsRequestBuilderProtocol() = default;

  virtual platform::URLRequest makeModelInfoRequest() const = 0;
};

class ModelsWebServiceProtocol {
 public:
  virtual ~ModelsWebServiceProtocol() = default;

  virtual Task<std::vector<ModelInfoResponse>> fetchModelInfos() = 0;
};

/// Asks the service at every call.
std::shared_ptr<QuorvoAIModelsAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Models
