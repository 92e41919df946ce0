/*
 * Holds a reasoning item: a list of summaries, and optionally the reasoning text, an encrypted
 * form and a status.
 */
#pragma once

#include "ai/model/responses/output/ItemStatus.h"
#include "ai/model/responses/output/Output.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// The model's account of its reasoning.
struct Output::ReasoningItem {
  using Status = detail::ItemStatus;

  // Its tag is a fixed string instead of an enum case, since `summary` holds this one type and
  // there is no union to choose from.
  struct SummaryTextContent {
    static constexpr std::string_view type = "summary_text";
    std::string text;

    static const json::Fields<SummaryTextContent> codingKeys;
  };

  struct ReasoningTextContent {
    static constexpr std::string_view type = "reasoning_text";
    std::string text;

    static const json::Fields<ReasoningTextContent> codingKeys;
  };

  static constexpr OutputType type = OutputType::reasoning;
  std::string id;
  std::vector<SummaryTextContent> summary;
  // Unlike `summary`, this may be unset, so test it before looping over it.
  std::optional<std::vector<ReasoningTextContent>> content;
  /// Present when the request included `Include::reasoningEncryptedContent`.
  std::optional<std::string> encryptedContent;
  std::optional<Status> status;

  static const json::Fields<ReasoningItem> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
