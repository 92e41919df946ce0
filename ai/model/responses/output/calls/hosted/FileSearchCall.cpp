/*
 * Ties a file search call, and each result nested in it, to their JSON keys.
 */
#include "ai/model/responses/output/calls/hosted/FileSearchCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

using FileSearch = Output::ToolCall::FileSearch;

constinit const json::Fields<FileSearch> FileSearch::codingKeys = {
    typeTag<FileSearch>(),
    field<&FileSearch::id>("id"),
    field<&FileSearch::queries>("queries"),
    field<&FileSearch::status>("status"),
    field<&FileSearch::results>("results"),
};

// Has no type tag, since `Result` has no `type` member: a result is known by its place in
// `results`.
constinit const json::Fields<FileSearch::Result> FileSearch::Result::codingKeys = {
    field<&Result::fileID>("file_id"),        field<&Result::filename>("filename"),
    field<&Result::score>("score"),           field<&Result::text>("text"),
    field<&Result::attributes>("attributes"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
