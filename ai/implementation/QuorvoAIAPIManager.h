#pragma once

#include "ai/implementation/CreditsCache.h"
#include "ai/implementation/ErrorHandler.h"
#include "ai/model/QuorvoAIProtocol.h"

namespace quorvo {

/// The AI layer as native callers get it: the connector's APIs, with every failure sent through the error
/// handler and the credit balances cached. Callable from any thread.
class QuorvoAIAPIManager final : public QuorvoAIProtocol {
 public:
  QuorvoAIAPIManager(std::shared_ptr<QuorvoAIProtocol> connector,
                     std::shared_ptr<ErrorHandlerProtocol> errorHandler)
      : connector_(std::move(connector)), errorHandler_(std::move(errorHandler)) {}

  /// Cached balances stay.
  void set(AIConfiguration configuration) override;

  std::shared_ptr<QuorvoAIModelsAPIProtocol> models() override;
  std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses() override;
  std::shared_ptr<QuorvoAIImagesAPIProtocol> images() override;
  std::shared_ptr<QuorvoAIAudioAPIProtocol> audio() override;
  std::shared_ptr<QuorvoAIVideosAPIProtocol> videos() override;
  std::shared_ptr<QuorvoAICreditsAPIProtocol> credits() override;

 private:
  const std::shared_ptr<QuorvoAIProtocol> connector_;
  const std::shared_ptr<ErrorHandlerProtocol> errorHandler_;
  const std::shared_ptr<CreditsCache> creditsCache_ = std::make_shared<CreditsCache>();
};

}  // namespace quorvo
