#pragma once

#include "ai/model/core/Choice.h"
#include "ai/model/models/Model.h"

namespace quorvo::QuorvoAIAPI::Audio {

struct AudioFileTypeCases {
  enum Case { flac, mp3, mp4, mpeg, mpga, m4a, ogg, wav, webm, aac, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {flac, "flac"}, {mp3, "mp3"}, {mp4, "mp4"}, {mpeg, "mpeg"}, {mpga, "mpga"},
      {m4a, "m4a"},   {ogg, "ogg"}, {wav, "wav"}, {webm, "webm"}, {aac, "aac"},
  };

  std::string_view mimeType() const;
  /// Valid as long as this value is.
  std::string_view fileExtension() const;

 protected:
  /// Only ever the base of an `AudioFileType`, which the two texts are read from.
  constexpr AudioFileTypeCases() = default;
};
/// The container format of audio bytes.
using AudioFileType = ClosedEnum<AudioFileTypeCases>;

}  // namespace quorvo::QuorvoAIAPI::Audio

namespace quorvo::QuorvoAIAPI::Audio::Transcription {

struct IncludeCases {
  enum Case { logprobs, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {logprobs, "logprobs"},
  };
};
using Include = ClosedEnum<IncludeCases>;

struct TimestampGranularityCases {
  enum Case { word, segment, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {word, "word"},
      {segment, "segment"},
  };
};
using TimestampGranularity = ClosedEnum<TimestampGranularityCases>;

namespace detail {

struct AutomaticChunking {
  void encode(json::Encoder& out) const { out.string("auto"); }
};

/// Cuts where the service detects silence.
struct ServerVAD {
  static constexpr std::string_view type = "server_vad";
  std::optional<std::int64_t> prefixPaddingMs;
  std::optional<std::int64_t> silenceDurationMs;
  std::optional<double> threshold;

  static const json::Fields<ServerVAD> codingKeys;
};

}  // namespace detail

/// How the service cuts long audio: `Auto` or `ServerVAD`.
struct ChunkingStrategy : Choice<detail::AutomaticChunking, detail::ServerVAD> {
  using Auto = detail::AutomaticChunking;
  using ServerVAD = detail::ServerVAD;
  using Choice::Choice;

  void encode(json::Encoder& out) const;
};

/// One transcription request. It travels as a multipart form, so it has no JSON form.
struct Parameters {
  Data file;
  AudioFileType fileType;
  Model model;
  std::optional<ChunkingStrategy> chunkingStrategy;
  std::optional<std::vector<Include>> include;
  std::optional<std::vector<std::string>> knownSpeakerNames;
  std::optional<std::vector<std::string>> knownSpeakerReferences;
  std::optional<std::string> language;
  std::optional<std::string> prompt;
  std::optional<double> temperature;
  std::optional<std::vector<TimestampGranularity>> timestampGranularities;
};

}  // namespace quorvo::QuorvoAIAPI::Audio::Transcription
