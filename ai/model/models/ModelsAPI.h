#pragma once

#include "ai/model/models/Model.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

class QuorvoAIModelsAPIProtocol {
 public:
  virtual ~QuorvoAIModelsAPIProtocol() = default;

  virtual Task<std::vector<QuorvoAIAPI::Model>> list() = 0;
};

}  // namespace quorvo

namespace quorvo::QuorvoAIAPI::Models {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIModelsAPIProtocol {
 public:
  explicit Forwarder(std::shared_ptr<QuorvoAIModelsAPIProtocol> modelsAPI)
      : modelsAPI_(std::move(modelsAPI)) {}

  Task<std::vector<Model>> list() override { return modelsAPI_->list(); }

 private:
  std::shared_ptr<QuorvoAIModelsAPIProtocol> modelsAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Models
