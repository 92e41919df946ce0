/*
 * Holds the decoded results of a transcription: a plain one, a verbose one and one with speakers.
 * Each can carry a `Usage`, which is either token counts or a length in seconds. They are plain
 * values that own their data, and each record declares the table by which it is read.
 */
#pragma once

#include "ai/model/core/Choice.h"

namespace quorvo::QuorvoAIAPI::Audio::Transcription {

namespace detail {

struct TokenUsage {
  struct InputTokenDetails {
    std::optional<std::int64_t> audioTokens;
    std::optional<std::int64_t> textTokens;

    static const json::Fields<InputTokenDetails> codingKeys;
  };

  std::int64_t inputTokens{};
  std::int64_t outputTokens{};
  std::int64_t totalTokens{};
  std::optional<InputTokenDetails> inputTokenDetails;

  static const json::Fields<TokenUsage> codingKeys;
};

// Whole seconds, whereas the durations and times of the transcripts are fractional.
struct DurationUsage {
  std::int64_t seconds{};

  static const json::Fields<DurationUsage> codingKeys;
};

}  // namespace detail

/// What a transcription was billed by: `TokenUsage` or `DurationUsage`. Any other kind fails decoding.
struct Usage : Choice<detail::TokenUsage, detail::DurationUsage> {
  using TokenUsage = detail::TokenUsage;
  using DurationUsage = detail::DurationUsage;
  using Choice::Choice;

  // `Choice` has no decoding of its own, so this union supplies the rule for telling its kinds
  // apart.
  static Usage decode(const json::Decoder& in);
};

struct TranscriptionResponse {
  struct Logprob {
    std::optional<std::string> token;
    std::optional<std::vector<std::int64_t>> bytes;
    std::optional<double> logprob;

    static const json::Fields<Logprob> codingKeys;
  };

  std::string text;
  std::optional<std::vector<Logprob>> logprobs;
  // A default-constructed `Usage` is a `TokenUsage` of zeros, so only the optional tells "not
  // reported" from "nothing used".
  std::optional<Usage> usage;

  static const json::Fields<TranscriptionResponse> codingKeys;
};

/// A transcript with its segments and words. Times are seconds.
struct VerboseTranscriptionResponse {
  struct Segment {
    std::int64_t id{};
    double avgLogprob{};
    double compressionRatio{};
    double end{};
    double noSpeechProb{};
    std::int64_t seek{};
    double start{};
    double temperature{};
    std::string text;
    std::vector<std::int64_t> tokens;

    static const json::Fields<Segment> codingKeys;
  };

  struct Word {
    double end{};
    double start{};
    std::string word;

    static const json::Fields<Word> codingKeys;
  };

  double duration{};
  std::string language;
  std::string text;
  // Absent and empty are different states, so check for both before taking the first segment.
  std::optional<std::vector<Segment>> segments;
  std::optional<Usage> usage;
  std::optional<std::vector<Word>> words;

  static const json::Fields<VerboseTranscriptionResponse> codingKeys;
};

/// A transcript that says who spoke when. Times are seconds.
struct DiarizedTranscriptionResponse {
  struct Segment {
    // Text, unlike the integer `id` of a verbose segment.
    std::string id;
    double end{};
    std::string speaker;
    double start{};
    std::string text;
    std::string type;

    static const json::Fields<Segment> codingKeys;
  };

  double duration{};
  // Not optional, unlike the verbose form's segments, so it can be looped over without a check.
  std::vector<Segment> segments;
  std::string task;
  std::string text;
  std::optional<Usage> usage;

  static const json::Fields<DiarizedTranscriptionResponse> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Audio::Transcription
