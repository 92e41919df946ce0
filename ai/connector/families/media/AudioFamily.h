#pragma once

#include "ai/connector/frame/WebServiceContext.h"
#include "ai/model/audio/AudioAPI.h"

namespace quorvo::QuorvoAIAPI::Audio {

class AudioRequestBuilderProtocol {
 public:
  virtual ~AudioRequestBuilderProtocol() = default;

  /// Throws if the chunking strategy cannot be encoded.
  virtual platform::URLRequest makeTranscriptionRequest(const Transcription::Parameters& parameters,
                                                        std::string_view responseFormat) const = 0;
};

using AudioWebServiceProtocol = QuorvoAIAudioAPIProtocol;

/// A text transcript that is not UTF-8 fails with a data-corrupted error.
std::shared_ptr<QuorvoAIAudioAPIProtocol> makeAPI(const WebServiceContext& context);

}  // namespace quorvo::QuorvoAIAPI::Audio
