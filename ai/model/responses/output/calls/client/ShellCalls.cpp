#include "ai/model/responses/output/calls/client/ShellCalls.h"

namespace quorvo::QuorvoAIAPI::Responses {

using LocalShell = Output::ToolCall::LocalShell;
using Shell = Output::ToolCall::Shell;

constinit const json::Fields<LocalShell> LocalShell::codingKeys = {
    typeTag<LocalShell>(),
    field<&LocalShell::id>("id"),
    field<&LocalShell::action>("action"),
    field<&LocalShell::callID>("call_id"),
    field<&LocalShell::status>("status"),
};

constinit const json::Fields<LocalShell::Action> LocalShell::Action::codingKeys = {
    typeTag<Action>(),
    field<&Action::command>("command"),
    field<&Action::env>("env"),
    field<&Action::timeoutMs>("timeout_ms"),
    field<&Action::user>("user"),
    field<&Action::workingDirectory>("working_directory"),
};

constinit const json::Fields<Shell> Shell::codingKeys = {
    typeTag<Shell>(),        field<&Shell::action>("action"),           field<&Shell::callID>("call_id"),
    field<&Shell::id>("id"), field<&Shell::environment>("environment"), field<&Shell::status>("status"),
};

constinit const json::Fields<Shell::Action> Shell::Action::codingKeys = {
    field<&Action::commands>("commands"),
    field<&Action::maxOutputLength>("max_output_length"),
    field<&Action::timeoutMs>("timeout_ms"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
