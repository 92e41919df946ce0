/*
 * Maps the outputs of the local shell and the shell tool to JSON keys, and converts by hand the
 * outcome of each chunk, which is either an exit code or a timeout.
 */
#include "ai/model/responses/output/results/ShellOutputs.h"

namespace quorvo::QuorvoAIAPI::Responses {

using Shell = Output::ToolOutput::Shell;

constinit const json::Fields<Output::ToolOutput::LocalShell> Output::ToolOutput::LocalShell::codingKeys = {
    typeTag<LocalShell>(),
    field<&LocalShell::id>("id"),
    field<&LocalShell::output>("output"),
    field<&LocalShell::status>("status"),
};

constinit const json::Fields<Shell> Shell::codingKeys = {
    typeTag<Shell>(),
    field<&Shell::callID>("call_id"),
    field<&Shell::output>("output"),
    field<&Shell::id>("id"),
    field<&Shell::maxOutputLength>("max_output_length"),
    field<&Shell::status>("status"),
};

constinit const json::Fields<Shell::OutputChunk> Shell::OutputChunk::codingKeys = {
    field<&OutputChunk::outcome>("outcome"),
    field<&OutputChunk::stderr_>("stderr"),
    field<&OutputChunk::stdout_>("stdout"),
};

// Reads `exit_code` only when the type is not "timeout", so a timeout needs no code. For example,
// type "exit" with `exit_code` 2 gives `exit(2)`.
Shell::Outcome Shell::Outcome::decode(const json::Decoder& in) {
  return in.at("type").string() == "timeout" ? timeout() : exit(in.decode<std::int64_t>("exit_code"));
}

// The type is not stored but derived from `exitCode`, which keeps the two from disagreeing.
void Shell::Outcome::encode(json::Encoder& out) const {
  out.object([&] {
    out.member("type", std::string_view(exitCode ? "exit" : "timeout"));
    out.member("exit_code", exitCode);
  });
}

}  // namespace quorvo::QuorvoAIAPI::Responses
