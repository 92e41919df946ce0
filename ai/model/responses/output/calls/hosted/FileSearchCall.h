/*
 * Holds a file search: the queries, the status and, if there are any, the results with their file,
 * score and text.
 */
#pragma once

#include "ai/model/responses/output/calls/ToolCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// A search of the files that the service holds.
struct Output::ToolCall::FileSearch {
  // Every member is optional, so a result that lacks some keys can still be held, and a missing
  // score stays distinct from a score of 0.
  struct Result {
    std::optional<std::string> fileID;
    std::optional<std::string> filename;
    std::optional<double> score;
    std::optional<std::string> text;
    std::optional<Sendable::Dictionary> attributes;

    static const json::Fields<Result> codingKeys;
  };

  struct StatusCases {
    enum Case { inProgress, searching, completed, incomplete, failed };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"}, {searching, "searching"}, {completed, "completed"},
        {incomplete, "incomplete"},  {failed, "failed"},
    };
  };
  using Status = StrictEnum<StatusCases>;

  static constexpr ToolCallType type = ToolCallType::fileSearch;
  std::string id;
  std::vector<std::string> queries;
  std::optional<std::vector<Result>> results;
  Status status;

  static const json::Fields<FileSearch> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
