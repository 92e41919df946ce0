#pragma once

#include "ai/model/responses/output/results/ToolOutput.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// What the program of a local-shell call wrote. Unlike the other outputs it has no `callID`.
struct Output::ToolOutput::LocalShell {
  static constexpr ToolOutputType type = ToolOutputType::localShell;
  std::string id;
  std::string output;
  std::optional<Status> status;

  static const json::Fields<LocalShell> codingKeys;
};

/// What the commands of a shell call wrote, and how they ended.
struct Output::ToolOutput::Shell {
  struct Outcome {
    /// Nothing for a time-out.
    std::optional<std::int64_t> exitCode;

    static Outcome exit(std::int64_t exitCode) { return {exitCode}; }
    static Outcome timeout() { return {}; }

    /// Every "type" but "timeout" is an exit.
    static Outcome decode(const json::Decoder& in);
    void encode(json::Encoder& out) const;
  };

  struct OutputChunk {
    Outcome outcome;
    std::string stderr_;
    std::string stdout_;

    static const json::Fields<OutputChunk> codingKeys;
  };

  static constexpr ToolOutputType type = ToolOutputType::shell;
  std::string callID;
  std::vector<OutputChunk> output;
  std::optional<std::string> id;
  std::optional<std::int64_t> maxOutputLength;
  std::optional<Status> status;

  static const json::Fields<Shell> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
