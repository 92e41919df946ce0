#pragma once

#include "ai/model/responses/output/calls/client/FunctionCalls.h"
#include "ai/model/responses/tools/shell/FunctionShell.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Asks the caller to run one program. It is only a description: the library runs nothing.
struct Output::ToolCall::LocalShell {
  struct Action {
    static constexpr std::string_view type = "exec";
    /// The program and its arguments.
    std::vector<std::string> command;
    std::optional<std::map<std::string, std::string>> env;
    std::optional<std::int64_t> timeoutMs;
    std::optional<std::string> user;
    std::optional<std::string> workingDirectory;

    static const json::Fields<Action> codingKeys;
  };

  struct StatusCases {
    enum Case { inProgress, completed, failed };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"},
        {completed, "completed"},
        {failed, "failed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::localShell;
  std::string id;
  Action action;
  std::string callID;
  std::optional<Status> status;

  static const json::Fields<LocalShell> codingKeys;
};

/// Asks for a list of command lines to be run.
struct Output::ToolCall::Shell {
  struct Action {
    std::vector<std::string> commands;
    std::optional<std::int64_t> maxOutputLength;
    std::optional<std::int64_t> timeoutMs;

    static const json::Fields<Action> codingKeys;
  };

  static constexpr ToolCallType type = ToolCallType::shell;
  Action action;
  std::string callID;
  std::optional<std::string> id;
  std::optional<Tool::FunctionShell::Environment> environment;
  std::optional<Function::Status> status;

  static const json::Fields<Shell> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
