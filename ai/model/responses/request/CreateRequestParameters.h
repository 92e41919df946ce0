/*
 * Holds everything a caller can set for a new response in one aggregate, which `codingKeys`
 * carries to and from JSON. `model` and `input` are plain members, while the others are optionals
 * that start out empty.
 */
#pragma once

#include "ai/model/models/Model.h"
#include "ai/model/responses/output/OutputItems.h"
#include "ai/model/responses/request/choice/ToolChoice.h"
#include "ai/model/responses/request/input/InputList.h"
#include "ai/model/responses/request/input/InputMessage.h"
#include "ai/model/responses/request/options/ContextManagement.h"
#include "ai/model/responses/request/options/Include.h"
#include "ai/model/responses/request/options/Reasoning.h"
#include "ai/model/responses/request/options/ServiceTier.h"
#include "ai/model/responses/request/options/StreamOptions.h"
#include "ai/model/responses/request/options/Text.h"
#include "ai/model/responses/request/options/Truncation.h"
#include "ai/model/responses/tools/Tools.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The body of a request that creates a response: `{.model = "small", .input = {"Name this archive."}}`.
struct CreateRequestParameters {
  // Must stay before `input`: designated initializers follow the declaration order, so moving a
  // member can stop callers from compiling.
  Model model;
  // A braced text becomes one user message, through the constructor of `Input` that takes a `const
  // char*`.
  InputList input;
  // Text only, while the `Instructions` of a response can also be a list of items.
  std::optional<std::string> instructions;
  std::optional<ContextManagement> contextManagement;
  std::optional<Reasoning> reasoning;
  std::optional<std::string> previousResponseID;
  std::optional<Text> text;
  std::optional<std::vector<Include>> include;
  std::optional<std::vector<Tool>> tools;
  std::optional<ToolChoice> toolChoice;
  std::optional<std::int64_t> maxToolCalls;
  std::optional<bool> parallelToolCalls;
  std::optional<ServiceTier> serviceTier;
  // Has three states: an explicit `false` is not the same as leaving the choice open.
  std::optional<bool> store;
  std::optional<Truncation> truncation;
  // The map iterates in key order, so equal metadata is walked alike however it was filled.
  std::optional<std::map<std::string, std::string>> metadata;
  std::optional<std::int64_t> maxOutputTokens;
  std::optional<double> temperature;
  std::optional<double> topP;
  std::optional<std::int64_t> topLogprobs;
  /// Overwritten, as is `stream`, by the call that sends the request.
  std::optional<bool> background;
  std::optional<bool> stream;
  std::optional<StreamOptions> streamOptions;

  static const json::Fields<CreateRequestParameters> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
