#pragma once

#include "ai/model/responses/output/OutputItems.h"
#include "ai/model/responses/request/Conversation.h"
#include "ai/model/responses/request/choice/ToolChoice.h"
#include "ai/model/responses/request/input/Instructions.h"
#include "ai/model/responses/request/input/Prompt.h"
#include "ai/model/responses/request/options/Reasoning.h"
#include "ai/model/responses/request/options/ServiceTier.h"
#include "ai/model/responses/request/options/Text.h"
#include "ai/model/responses/request/options/Truncation.h"
#include "ai/model/responses/request/report/Error.h"
#include "ai/model/responses/request/report/IncompleteDetails.h"
#include "ai/model/responses/request/report/Status.h"
#include "ai/model/responses/request/report/Usage.h"
#include "ai/model/responses/tools/Tools.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// A response as the service reports it: its state, the settings it was made with, and its output.
struct Response {
  static constexpr std::string_view object = "response";
  std::string id;
  std::string model;
  Status status;
  std::optional<Conversation> conversation_;  ///< Kept, and not for callers.
  Date createdAt;
  std::optional<Date> completedAt;
  std::optional<IncompleteDetails> incompleteDetails;
  std::optional<Instructions> instructions;
  std::optional<std::vector<Output>> output;
  std::optional<ToolChoice> toolChoice;
  std::optional<std::vector<Tool>> tools;
  std::optional<Usage> usage;
  std::optional<std::int64_t> maxOutputTokens;
  std::optional<std::int64_t> maxToolCalls;
  bool parallelToolCalls{};
  std::optional<std::string> previousResponseID;
  std::optional<Prompt> prompt;
  std::optional<std::string> promptCacheKey;
  std::optional<std::string> promptCacheRetention;
  std::optional<Reasoning> reasoning;
  std::optional<ServiceTier> serviceTier;
  std::optional<double> temperature;
  std::optional<Text> text;
  std::optional<std::int64_t> logprobs;
  std::optional<double> topP;
  std::optional<Truncation> truncation;
  std::optional<std::map<std::string, std::string>> metadata;
  std::optional<Error> error;
  std::optional<bool> background;

  /// The text parts of all messages, joined. Nothing only when there is no `output`.
  std::optional<std::string> outputText() const;

  static const json::Fields<Response> codingKeys;
};

/// The service's acknowledgement of a deletion.
struct DeletedResponse {
  std::string id;
  std::string object;
  bool deleted{};

  static const json::Fields<DeletedResponse> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
