#pragma once

#include <memory>

#include "ai/connector/QuorvoAILoggerProtocol.h"
#include "ai/connector/token/VendorTokenProviderProtocol.h"
#include "ai/model/QuorvoAIProtocol.h"
#include "platform/http/URLSession.h"

namespace quorvo {

struct WebServiceContext;

/// The AI service over HTTPS: one API object a family, all on one session and one token provider.
///
/// Immutable and callable from any thread. Nothing starts before the first request. An API object must
/// outlive the calls that are awaited on it, as it does while the client exists.
class QuorvoAIClient final : public QuorvoAIProtocol {
 public:
  QuorvoAIClient(URL hostBaseURL, const std::shared_ptr<VendorTokenProviderProtocol>& tokenProvider,
                 std::shared_ptr<QuorvoAILoggerProtocol> logger,
                 std::shared_ptr<platform::URLSession> session = platform::URLSession::shared());

  /// Only the OAuth client matters here.
  void set(AIConfiguration configuration) override { tokenProvider_->set(configuration.authConfiguration); }

  std::shared_ptr<QuorvoAIModelsAPIProtocol> models() override { return models_; }
  std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses() override { return responses_; }
  std::shared_ptr<QuorvoAIImagesAPIProtocol> images() override { return images_; }
  std::shared_ptr<QuorvoAIAudioAPIProtocol> audio() override { return audio_; }
  std::shared_ptr<QuorvoAIVideosAPIProtocol> videos() override { return videos_; }
  std::shared_ptr<QuorvoAICreditsAPIProtocol> credits() override { return credits_; }

 private:
  QuorvoAIClient(std::shared_ptr<VendorTokenProviderProtocol> tokenProvider,
                 const WebServiceContext& context);

  const std::shared_ptr<VendorTokenProviderProtocol> tokenProvider_;
  const std::shared_ptr<QuorvoAIModelsAPIProtocol> models_;
  const std::shared_ptr<QuorvoAIResponsesAPIProtocol> responses_;
  const std::shared_ptr<QuorvoAIImagesAPIProtocol> images_;
  const std::shared_ptr<QuorvoAIAudioAPIProtocol> audio_;
  const std::shared_ptr<QuorvoAIVideosAPIProtocol> videos_;
  const std::shared_ptr<QuorvoAICreditsAPIProtocol> credits_;
};

}  // namespace quorvo
