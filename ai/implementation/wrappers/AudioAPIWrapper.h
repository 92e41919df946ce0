#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/audio/AudioAPI.h"

namespace quorvo {

class AudioAPIWrapper final : public QuorvoAIAudioAPIProtocol, public WrappingErrorProtocol {
 public:
  AudioAPIWrapper(std::shared_ptr<QuorvoAIAudioAPIProtocol> api,
                  std::shared_ptr<ErrorHandlerProtocol> errorHandler,
                  std::shared_ptr<CreditsCache> creditsCache)
      : WrappingErrorProtocol(std::move(errorHandler), std::move(creditsCache)), api_(std::move(api)) {}

  Task<TranscriptionResponse> transcribe(Parameters parameters, Seconds timeoutInterval) override {
    return routed(api_, api_->transcribe(std::move(parameters), timeoutInterval));
  }
  Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters parameters,
                                                       Seconds timeoutInterval) override {
    return routed(api_, api_->transcribeVerbose(std::move(parameters), timeoutInterval));
  }
  Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters parameters,
                                                         Seconds timeoutInterval) override {
    return routed(api_, api_->transcribeDiarized(std::move(parameters), timeoutInterval));
  }
  Task<std::string> transcribeText(Parameters parameters, Seconds timeoutInterval) override {
    return routed(api_, api_->transcribeText(std::move(parameters), timeoutInterval));
  }
  Task<std::string> transcribeSRT(Parameters parameters, Seconds timeoutInterval) override {
    return routed(api_, api_->transcribeSRT(std::move(parameters), timeoutInterval));
  }
  Task<std::string> transcribeVTT(Parameters parameters, Seconds timeoutInterval) override {
    return routed(api_, api_->transcribeVTT(std::move(parameters), timeoutInterval));
  }

 private:
  std::shared_ptr<QuorvoAIAudioAPIProtocol> api_;
};

}  // namespace quorvo
