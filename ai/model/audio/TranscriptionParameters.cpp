/*
 * Gives an audio format its MIME type and file extension, and writes the chunking strategy as its
 * payload alone.
 */
#include "ai/model/audio/TranscriptionParameters.h"

namespace quorvo::QuorvoAIAPI::Audio {

std::string_view AudioFileTypeCases::mimeType() const {
  // The cast down is valid because the protected constructor leaves this struct only as a base of
  // `AudioFileType`, which holds the case.
  switch (static_cast<const AudioFileType&>(*this)) {
    case flac: return "audio/flac";
    case mp3:
    case mpeg:
    case mpga: return "audio/mpeg";
    case mp4:
    case m4a: return "audio/mp4";
    case ogg: return "audio/ogg";
    case wav: return "audio/wav";
    case webm: return "audio/webm";
    case aac: return "audio/aac";
    case unsupported: break;
  }
  // A format given as "aiff" is held as `unsupported` and ends here, while `fileExtension` still
  // returns "aiff".
  return "application/octet-stream";
}

std::string_view AudioFileTypeCases::fileExtension() const {
  return static_cast<const AudioFileType&>(*this).rawValue();
}

}  // namespace quorvo::QuorvoAIAPI::Audio

namespace quorvo::QuorvoAIAPI::Audio::Transcription {

// The form field is written without key conversion, so these go out in camel case.
constinit const json::Fields<detail::ServerVAD> detail::ServerVAD::codingKeys = {
    typeTag<ServerVAD>(),
    encodeOnly<&ServerVAD::prefixPaddingMs>("prefixPaddingMs"),
    encodeOnly<&ServerVAD::silenceDurationMs>("silenceDurationMs"),
    encodeOnly<&ServerVAD::threshold>("threshold"),
};

void ChunkingStrategy::encode(json::Encoder& out) const { encodePayload(out); }

}  // namespace quorvo::QuorvoAIAPI::Audio::Transcription
