#pragma once

#include "ai/model/images/ImageOptions.h"

namespace quorvo::QuorvoAIAPI::Images {

namespace detail {

struct TokensDetails {
  std::int64_t imageTokens{};
  std::int64_t textTokens{};

  static const json::Fields<TokensDetails> codingKeys;
};

struct Usage {
  using TokensDetails = detail::TokensDetails;

  std::int64_t inputTokens{};
  TokensDetails inputTokensDetails;
  std::int64_t outputTokens{};
  std::int64_t totalTokens{};
  std::optional<TokensDetails> outputTokensDetails;

  static const json::Fields<Usage> codingKeys;
};

}  // namespace detail

/// The answer to a generation or an edit.
struct ImageResponse {
  using Usage = detail::Usage;

  struct Image {
    std::optional<Data> data;
    std::optional<std::string> revisedPrompt;
    std::optional<std::string> url;

    static const json::Fields<Image> codingKeys;
  };

  Date created;
  std::optional<Background> background;
  std::optional<std::vector<Image>> data;
  std::optional<OutputFormat> outputFormat;
  std::optional<Generation::Quality> quality;
  std::optional<Generation::Size> size;
  std::optional<Usage> usage;

  static const json::Fields<ImageResponse> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Images
