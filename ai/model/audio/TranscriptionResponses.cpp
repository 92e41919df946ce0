/*
 * Maps the JSON answers of the transcription calls onto their records. Each table pairs a field
 * with its JSON name and serves reading only. A response's table leads to those of its nested
 * records, and its usage goes through `Usage::decode`, which picks the record by the "type"
 * member. The tables are constant-initialized, so they are ready before any dynamic initialization
 * runs.
 */
#include "ai/model/audio/TranscriptionResponses.h"

namespace quorvo::QuorvoAIAPI::Audio::Transcription {

// The JSON names are spelled out, so a field can be renamed in C++ without changing what is read.
constinit const json::Fields<detail::TokenUsage> detail::TokenUsage::codingKeys = {
    decodeOnly<&TokenUsage::inputTokens>("input_tokens"),
    decodeOnly<&TokenUsage::outputTokens>("output_tokens"),
    decodeOnly<&TokenUsage::totalTokens>("total_tokens"),
    decodeOnly<&TokenUsage::inputTokenDetails>("input_token_details"),
};

constinit const json::Fields<detail::TokenUsage::InputTokenDetails>
    detail::TokenUsage::InputTokenDetails::codingKeys = {
        decodeOnly<&InputTokenDetails::audioTokens>("audio_tokens"),
        decodeOnly<&InputTokenDetails::textTokens>("text_tokens"),
};

constinit const json::Fields<detail::DurationUsage> detail::DurationUsage::codingKeys = {
    decodeOnly<&DurationUsage::seconds>("seconds"),
};

// "type" is read first, and then the same object is read again as the record it names. For
// example, {"type": "duration", "seconds": 12} gives a `DurationUsage` of 12 seconds. A new kind
// needs a branch here and an alternative in the `Choice`.
Usage Usage::decode(const json::Decoder& in) {
  const std::string_view type = in.at("type").string();
  if (type == "tokens") return in.as<TokenUsage>();
  if (type == "duration") return in.as<DurationUsage>();
  // This throws, so the function needs no result after it.
  in.failCorrupted("Unknown usage type: " + std::string(type));
}

constinit const json::Fields<TranscriptionResponse> TranscriptionResponse::codingKeys = {
    decodeOnly<&TranscriptionResponse::text>("text"),
    decodeOnly<&TranscriptionResponse::logprobs>("logprobs"),
    decodeOnly<&TranscriptionResponse::usage>("usage"),
};

constinit const json::Fields<TranscriptionResponse::Logprob> TranscriptionResponse::Logprob::codingKeys = {
    decodeOnly<&Logprob::token>("token"),
    decodeOnly<&Logprob::bytes>("bytes"),
    decodeOnly<&Logprob::logprob>("logprob"),
};

constinit const json::Fields<VerboseTranscriptionResponse> VerboseTranscriptionResponse::codingKeys = {
    decodeOnly<&VerboseTranscriptionResponse::duration>("duration"),
    decodeOnly<&VerboseTranscriptionResponse::language>("language"),
    decodeOnly<&VerboseTranscriptionResponse::text>("text"),
    decodeOnly<&VerboseTranscriptionResponse::segments>("segments"),
    decodeOnly<&VerboseTranscriptionResponse::usage>("usage"),
    decodeOnly<&VerboseTranscriptionResponse::words>("words"),
};

// A field without an entry here is not filled and keeps its default, such as 0 for `seek`.
constinit const json::Fields<VerboseTranscriptionResponse::Segment>
    VerboseTranscriptionResponse::Segment::codingKeys = {
        decodeOnly<&Segment::id>("id"),
        decodeOnly<&Segment::avgLogprob>("avg_logprob"),
        decodeOnly<&Segment::compressionRatio>("compression_ratio"),
        decodeOnly<&Segment::end>("end"),
        decodeOnly<&Segment::noSpeechProb>("no_speech_prob"),
        decodeOnly<&Segment::seek>("seek"),
        decodeOnly<&Segment::start>("start"),
        decodeOnly<&Segment::temperature>("temperature"),
        decodeOnly<&Segment::text>("text"),
        decodeOnly<&Segment::tokens>("tokens"),
};

// `start` and `end` have the same type, so crossing their names would compile and silently swap
// the times.
constinit const json::Fields<VerboseTranscriptionResponse::Word>
    VerboseTranscriptionResponse::Word::codingKeys = {
        decodeOnly<&Word::end>("end"),
        decodeOnly<&Word::start>("start"),
        decodeOnly<&Word::word>("word"),
};

// Unlike the verbose form, this one has a `task` and no language or words.
constinit const json::Fields<DiarizedTranscriptionResponse> DiarizedTranscriptionResponse::codingKeys = {
    decodeOnly<&DiarizedTranscriptionResponse::duration>("duration"),
    decodeOnly<&DiarizedTranscriptionResponse::segments>("segments"),
    decodeOnly<&DiarizedTranscriptionResponse::task>("task"),
    decodeOnly<&DiarizedTranscriptionResponse::text>("text"),
    decodeOnly<&DiarizedTranscriptionResponse::usage>("usage"),
};

// The "id" is text here but an integer in a verbose segment, so the two segment tables can't be
// shared.
constinit const json::Fields<DiarizedTranscriptionResponse::Segment>
    DiarizedTranscriptionResponse::Segment::codingKeys = {
        decodeOnly<&Segment::id>("id"),           decodeOnly<&Segment::end>("end"),
        decodeOnly<&Segment::speaker>("speaker"), decodeOnly<&Segment::start>("start"),
        decodeOnly<&Segment::text>("text"),       decodeOnly<&Segment::type>("type"),
};

}  // namespace quorvo::QuorvoAIAPI::Audio::Transcription
