#include "ai/implementation/QuorvoAIAPIManager.h"

#include "ai/implementation/wrappers/AudioAPIWrapper.h"
#include "ai/implementation/wrappers/CreditsAPIWrapper.h"
#include "ai/implementation/wrappers/ImagesAPIWrapper.h"
#include "ai/implementation/wrappers/ModelsAPIWrapper.h"
#include "ai/implementation/wrappers/ResponsesAPIWrapper.h"
#include "ai/implementation/wrappers/VideosAPIWrapper.h"

namespace quorvo {

void QuorvoAIAPIManager::set(AIConfiguration configuration) {
  connector_->set(configuration);
  errorHandler_->set(configuration.mode);
}

std::shared_ptr<QuorvoAIModelsAPIProtocol> QuorvoAIAPIManager::models() {
  return std::make_shared<ModelsAPIWrapper>(connector_->models(), errorHandler_);
}

std::shared_ptr<QuorvoAIResponsesAPIProtocol> QuorvoAIAPIManager::responses() {
  return std::make_shared<ResponsesAPIWrapper>(connector_->responses(), errorHandler_, creditsCache_);
}

std::shared_ptr<QuorvoAIImagesAPIProtocol> QuorvoAIAPIManager::images() {
  return std::make_shared<ImagesAPIWrapper>(connector_->images(), errorHandler_, creditsCache_);
}

std::shared_ptr<QuorvoAIAudioAPIProtocol> QuorvoAIAPIManager::audio() {
  return std::make_shared<AudioAPIWrapper>(connector_->audio(), errorHandler_, creditsCache_);
}

std::shared_ptr<QuorvoAIVideosAPIProtocol> QuorvoAIAPIManager::videos() {
  return std::make_shared<VideosAPIWrapper>(connector_->videos(), errorHandler_, creditsCache_);
}

std::shared_ptr<QuorvoAICreditsAPIProtocol> QuorvoAIAPIManager::credits() {
  return std::make_shared<CreditsAPIWrapper>(connector_->credits(), creditsCache_, errorHandler_);
}

}  // namespace quorvo
