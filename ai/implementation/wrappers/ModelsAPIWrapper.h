#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/models/ModelsAPI.h"

namespace quorvo {

class ModelsAPIWrapper final : public QuorvoAIModelsAPIProtocol, public WrappingErrorProtocol {
 public:
  ModelsAPIWrapper(std::shared_ptr<QuorvoAIModelsAPIProtocol> modelsAPI,
                   std::shared_ptr<ErrorHandlerProtocol> errorHandler)
      : WrappingErrorProtocol(std::move(errorHandler)), modelsAPI_(std::move(modelsAPI)) {}

  Task<std::vector<QuorvoAIAPI::Model>> list() override { return routed(modelsAPI_, modelsAPI_->list()); }

 private:
  std::shared_ptr<QuorvoAIModelsAPIProtocol> modelsAPI_;
};

}  // namespace quorvo
