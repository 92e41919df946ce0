/*
 * Posts an audio file as a multipart form and returns the transcript in the form that the called
 * method stands for. Each public method of the service pairs a result type with a format word and
 * hands both to one shared template. That template has the form built, sets the timeout, sends the
 * request and then either decodes the body or returns it as text. The caller reaches the service
 * through the Forwarder that `makeAPI` wraps around it.
 */
#include "ai/connector/families/media/AudioFamily.h"

#include "ai/connector/forms/FormDataBody.h"
#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "platform/base/Text.h"

namespace quorvo::QuorvoAIAPI::Audio {
namespace {

struct RequestBuilder final : BaseRequestBuilderProtocol, AudioRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/audio") {}

  platform::URLRequest makeTranscriptionRequest(const Transcription::Parameters& parameters,
                                                std::string_view responseFormat) const override {
    FormDataBody form;
    // The file name is made up from the file type, so an extension of "mp3" gives "audio.mp3",
    // whatever the file was called before.
    form.appendFile("file", parameters.file, "audio." + std::string(parameters.fileType.fileExtension()),
                    parameters.fileType.mimeType());
    form.append("model", parameters.model.id);
    form.appendField("response_format", responseFormat);
    // The strategy travels as JSON text inside a single form field; an unset one adds no field.
    if (parameters.chunkingStrategy)
      form.append("chunking_strategy", json::encode(*parameters.chunkingStrategy));
    // A name that ends in "[]" is repeated for each element: two speaker names give two parts
    // called "known_speaker_names[]", and an empty list gives none.
    form.append("include[]", parameters.include);
    form.append("known_speaker_names[]", parameters.knownSpeakerNames);
    form.append("known_speaker_references[]", parameters.knownSpeakerReferences);
    form.append("language", parameters.language);
    form.append("prompt", parameters.prompt);
    form.append("temperature", parameters.temperature);
    form.append("timestamp_granularities[]", parameters.timestampGranularities);
    return makeRequest(form.postedTo("transcriptions"));
  }
};

// The text formats bypass the JSON decoder, so the encoding is checked here before the bytes
// become a string.
std::string textOf(const Data& body) {
  if (platform::isValidUTF8(body.view())) return std::string(body.view());
  throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "",
                            "The transcript is not valid UTF-8.");
}

class WebService final : public BaseRESTWebServiceProtocol<AudioRequestBuilderProtocol>,
                         public AudioWebServiceProtocol {
 public:
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<TranscriptionResponse> transcribe(Parameters parameters, Seconds timeoutInterval) override {
    return transcript<TranscriptionResponse>("json", std::move(parameters), timeoutInterval);
  }
  Task<VerboseTranscriptionResponse> transcribeVerbose(Parameters parameters,
                                                       Seconds timeoutInterval) override {
    return transcript<VerboseTranscriptionResponse>("verbose_json", std::move(parameters), timeoutInterval);
  }
  Task<DiarizedTranscriptionResponse> transcribeDiarized(Parameters parameters,
                                                         Seconds timeoutInterval) override {
    return transcript<DiarizedTranscriptionResponse>("diarized_json", std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeText(Parameters parameters, Seconds timeoutInterval) override {
    return transcript<std::string>("text", std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeSRT(Parameters parameters, Seconds timeoutInterval) override {
    return transcript<std::string>("srt", std::move(parameters), timeoutInterval);
  }
  Task<std::string> transcribeVTT(Parameters parameters, Seconds timeoutInterval) override {
    return transcript<std::string>("vtt", std::move(parameters), timeoutInterval);
  }

 private:
  // This is a coroutine and a member, so the service must outlive the task. `format` is kept as a
  // bare pointer, which holds up because the callers pass string literals; a pointer into a
  // temporary string could dangle by the time the body runs.
  template <class Result>
  Task<Result> transcript(const char* format, Parameters parameters, Seconds timeoutInterval) const {
    auto request =
        withTimeout(requestBuilder().makeTranscriptionRequest(parameters, format), timeoutInterval);
    // SRT, VTT and plain text are not JSON documents, so they take the raw body. The branch is
    // chosen at compile time, and `perform` is not instantiated for a string.
    if constexpr (std::same_as<Result, std::string>)
      co_return textOf((co_await performRequest(std::move(request))).data);
    else
      co_return co_await perform<Result>(std::move(request));
  }
};

using API = Forwarder;

}  // namespace

std::shared_ptr<QuorvoAIAudioAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context));
}

}  // namespace quorvo::QuorvoAIAPI::Audio
