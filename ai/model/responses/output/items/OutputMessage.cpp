/*
 * Maps a message and its parts to JSON keys, with `Content::decode` choosing between text and
 * refusal for each part.
 */
#include "ai/model/responses/output/items/OutputMessage.h"

namespace quorvo::QuorvoAIAPI::Responses {

using Content = Output::Message::Content;

// `content` has two entries so that its place depends on the direction: writing puts it right
// after `id`, while reading takes it last, after `role` and `status`.
constinit const json::Fields<Output::Message> Output::Message::codingKeys = {
    typeTag<Message>(),
    field<&Message::id>("id"),
    encodeOnly<&Message::content>("content"),
    field<&Message::role>("role"),
    field<&Message::status>("status"),
    decodeOnly<&Message::content>("content"),
};

Content Content::decode(const json::Decoder& in) { return oneOf<Text, Refusal>(in); }

constinit const json::Fields<Content::Text> Content::Text::codingKeys = {
    field<&Text::text>("text"),
    field<&Text::annotations>("annotations"),
    field<&Text::logprobs>("logprobs"),
};

constinit const json::Fields<Content::Refusal> Content::Refusal::codingKeys = {
    typeTag<Refusal>(),
    field<&Refusal::refusal>("refusal"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
