/*
 * Maps the names of model types to functions that decode a document as that type and, where the
 * type can be encoded, encode it again. The templates give each type a function of one common
 * signature, so a caller that has only a name and a text needs no type of its own.
 */
#include "tests/support/model/Registry.h"

#include <algorithm>

#include "ai/model/QuorvoAIAPI.h"

namespace quorvo::test {
namespace {

using namespace QuorvoAIAPI;

// Both directions use the same options. A document that does not decode leaves as the exception of
// `json::decode`, not as an empty result.
template <class T>
std::optional<std::string> bothWays(std::string_view text, json::Options options) {
  return json::encode(json::decode<T>(text, options), options);
}

// The value is dropped, because only whether decoding throws matters. An empty result therefore
// means success.
template <class T>
std::optional<std::string> decodingOnly(std::string_view text, json::Options options) {
  json::decode<T>(text, options);
  return std::nullopt;
}

// A type that is added here reaches the callers of both functions below. Names must be unique,
// since a search stops at the first match.
constexpr Recoder registry[] = {
    {"CodableSendableJSON", bothWays<CodableSendableJSON>},
    {"Audio.Transcription.TranscriptionResponse", decodingOnly<Audio::Transcription::TranscriptionResponse>},
    {"Audio.Transcription.VerboseTranscriptionResponse",
     decodingOnly<Audio::Transcription::VerboseTranscriptionResponse>},
    {"Audio.Transcription.DiarizedTranscriptionResponse",
     decodingOnly<Audio::Transcription::DiarizedTranscriptionResponse>},
    {"Images.ImageResponse", decodingOnly<Images::ImageResponse>},
    {"Images.Edit.InputImage", bothWays<Images::Edit::InputImage>},
    {"Videos.VideoResponse", decodingOnly<Videos::VideoResponse>},
    {"Responses.Input", bothWays<Responses::Input>},
    {"Responses.Output", bothWays<Responses::Output>},
    {"Responses.Tool", bothWays<Responses::Tool>},
    {"Responses.ToolChoice", bothWays<Responses::ToolChoice>},
    {"Responses.Text.Format", bothWays<Responses::Text::Format>},
    {"Responses.CreateRequestParameters", bothWays<Responses::CreateRequestParameters>},
    {"Responses.Response", decodingOnly<Responses::Response>},
    {"StreamingEvent", decodingOnly<StreamingEvent>},
    {"StreamingEvent.ImageEdit", decodingOnly<StreamingEvent::ImageEdit>},
};

}  // namespace

std::span<const Recoder> recoders() { return registry; }

const Recoder* findRecoder(std::string_view name) {
  // The match is exact, case and dots included. The pointer leads into the static table, so it
  // stays valid.
  const Recoder* found = std::ranges::find(registry, name, &Recoder::name);
  return found == std::end(registry) ? nullptr : found;
}

}  // namespace quorvo::test
