#include "ai/model/images/ImageResponse.h"

namespace quorvo::QuorvoAIAPI::Images {

constinit const json::Fields<ImageResponse> ImageResponse::codingKeys = {
    decodeOnly<&ImageResponse::created>("created"), decodeOnly<&ImageResponse::background>("background"),
    decodeOnly<&ImageResponse::data>("data"),       decodeOnly<&ImageResponse::outputFormat>("output_format"),
    decodeOnly<&ImageResponse::quality>("quality"), decodeOnly<&ImageResponse::size>("size"),
    decodeOnly<&ImageResponse::usage>("usage"),
};

constinit const json::Fields<ImageResponse::Image> ImageResponse::Image::codingKeys = {
    decodeOnly<&Image::data>("b64_json"),
    decodeOnly<&Image::revisedPrompt>("revised_prompt"),
    decodeOnly<&Image::url>("url"),
};

constinit const json::Fields<detail::Usage> detail::Usage::codingKeys = {
    decodeOnly<&Usage::inputTokens>("input_tokens"),
    decodeOnly<&Usage::inputTokensDetails>("input_tokens_details"),
    decodeOnly<&Usage::outputTokens>("output_tokens"),
    decodeOnly<&Usage::totalTokens>("total_tokens"),
    decodeOnly<&Usage::outputTokensDetails>("output_tokens_details"),
};

constinit const json::Fields<detail::TokensDetails> detail::TokensDetails::codingKeys = {
    decodeOnly<&TokensDetails::imageTokens>("image_tokens"),
    decodeOnly<&TokensDetails::textTokens>("text_tokens"),
};

}  // namespace quorvo::QuorvoAIAPI::Images
