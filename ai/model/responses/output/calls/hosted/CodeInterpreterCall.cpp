/*
 * Maps a code run and its two kinds of output to JSON keys, one table per struct. `Output::decode`
 * chooses the output struct, and that struct's own table then names its keys.
 */
#include "ai/model/responses/output/calls/hosted/CodeInterpreterCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

using CodeInterpreter = Output::ToolCall::CodeInterpreter;

constinit const json::Fields<CodeInterpreter> CodeInterpreter::codingKeys = {
    typeTag<CodeInterpreter>(),
    field<&CodeInterpreter::id>("id"),
    field<&CodeInterpreter::code>("code"),
    field<&CodeInterpreter::containerID>("container_id"),
    field<&CodeInterpreter::outputs>("outputs"),
    field<&CodeInterpreter::status>("status"),
};

// A new kind of output must be added to this list as well as to the enum and its spellings in the
// header.
CodeInterpreter::Output CodeInterpreter::Output::decode(const json::Decoder& in) {
  return oneOf<Logs, Image>(in);
}

constinit const json::Fields<CodeInterpreter::Output::Logs> CodeInterpreter::Output::Logs::codingKeys = {
    typeTag<Logs>(),
    field<&Logs::logs>("logs"),
};

constinit const json::Fields<CodeInterpreter::Output::Image> CodeInterpreter::Output::Image::codingKeys = {
    typeTag<Image>(),
    field<&Image::url>("url"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
