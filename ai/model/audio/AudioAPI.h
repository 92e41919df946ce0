/*
 * Declares the transcription calls and a forwarder that hands each of them to another
 * implementation. All six take the same request and a timeout, and differ in the result: a decoded
 * record for the first three, a bare string for the others. The forwarder keeps no state beyond
 * the API it calls, so forwarders can be stacked.
 */
#pragma once

#include "ai/model/audio/TranscriptionParameters.h"
#include "ai/model/audio/TranscriptionResponses.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

/// Speech to text, in six shapes.
class QuorvoAIAudioAPIProtocol {
 public:
  using Parameters = QuorvoAIAPI::Audio::Transcription::Parameters;
  using TranscriptionResponse = QuorvoAIAPI::Audio::Transcription::TranscriptionResponse;
  using VerboseTranscriptionResponse = QuorvoAIAPI::Audio::Transcription::VerboseTranscriptionResponse;
  using DiarizedTranscriptionResponse = QuorvoAIAPI::Audio::Transcription::DiarizedTranscriptionResponse;

  virtual ~QuorvoAIAudioAPIProtocol() = default;

  // The request is taken by value, so an implementation that is a coroutine holds it in its own
  // frame and the caller's may be gone before the task is awaited.
  virtual Task<TranscriptionResponse> transcribe(Parameters parameters, Seconds timeoutInterval) = 0;
  virtual Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters parameters,
                                                               Seconds timeoutInterval) = 0;
  virtual Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters parameters,
                                                                 Seconds timeoutInterval) = 0;
  // The result is the text alone, with no place for the usage that the three records can carry.
  virtual Task<std::string> transcribeText(Parameters parameters, Seconds timeoutInterval) = 0;
  /// SRT subtitles.
  virtual Task<std::string> transcribeSRT(Parameters parameters, Seconds timeoutInterval) = 0;
  /// WebVTT subtitles.
  virtual Task<std::string> transcribeVTT(Parameters parameters, Seconds timeoutInterval) = 0;
};

}  // namespace quorvo

namespace quorvo::QuorvoAIAPI::Audio {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIAudioAPIProtocol {
 public:
  // `audioAPI` must not be null, since each call goes through it.
  explicit Forwarder(std::shared_ptr<QuorvoAIAudioAPIProtocol> audioAPI) : audioAPI_(std::move(audioAPI)) {}

  // Not a coroutine: it returns the inner API's task itself, so awaiting that task does not touch
  // the forwarder. The request is moved on, which spares a copy of the audio bytes.
  Task<TranscriptionResponse> transcribe(Parameters parameters, Seconds timeoutInterval) override {
    return audioAPI_->transcribe(std::move(parameters), timeoutInterval);
  }
  Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters parameters,
                                                       Seconds timeoutInterval) override {
    return audioAPI_->transcribeVerbose(std::move(parameters), timeoutInterval);
  }
  Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters parameters,
                                                         Seconds timeoutInterval) override {
    return audioAPI_->transcribeDiarized(std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeText(Parameters parameters, Seconds timeoutInterval) override {
    return audioAPI_->transcribeText(std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeSRT(Parameters parameters, Seconds timeoutInterval) override {
    return audioAPI_->transcribeSRT(std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeVTT(Parameters parameters, Seconds timeoutInterval) override {
    return audioAPI_->transcribeVTT(std::move(parameters), timeoutInterval);
  }

 private:
  // Shared, so the inner API lives at least as long as the forwarder.
  std::shared_ptr<QuorvoAIAudioAPIProtocol> audioAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Audio
