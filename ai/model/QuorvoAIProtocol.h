#pragma once

#include "ai/model/AIConfiguration.h"
#include "ai/model/audio/AudioAPI.h"
#include "ai/model/credits/CreditsAPI.h"
#include "ai/model/images/ImagesAPI.h"
#include "ai/model/models/ModelsAPI.h"
#include "ai/model/responses/ResponsesAPI.h"
#include "ai/model/videos/VideosAPI.h"

namespace quorvo {

/// The entry point of the AI library: it takes the caller's configuration and hands out each family's API.
class QuorvoAIProtocol {
 public:
  virtual ~QuorvoAIProtocol() = default;

  /// Each call replaces the credentials and the error handling mode.
  virtual void set(AIConfiguration configuration) = 0;

  virtual std::shared_ptr<QuorvoAIModelsAPIProtocol> models() = 0;
  virtual std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses() = 0;
  virtual std::shared_ptr<QuorvoAIImagesAPIProtocol> images() = 0;
  virtual std::shared_ptr<QuorvoAIAudioAPIProtocol> audio() = 0;
  virtual std::shared_ptr<QuorvoAIVideosAPIProtocol> videos() = 0;
  virtual std::shared_ptr<QuorvoAICreditsAPIProtocol> credits() = 0;
};

}  // namespace quorvo
