#include "ai/model/responses/Response.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Response> Response::codingKeys = {
    decodeOnly<&Response::id>("id"),
    decodeOnly<&Response::model>("model"),
    decodeOnly<&Response::status>("status"),
    decodeOnly<&Response::conversation_>("conversation"),
    decodeOnly<&Response::createdAt>("created_at"),
    decodeOnly<&Response::completedAt>("completed_at"),
    decodeOnly<&Response::incompleteDetails>("incomplete_details"),
    decodeOnly<&Response::instructions>("instructions"),
    decodeOnly<&Response::output>("output"),
    decodeOnly<&Response::toolChoice>("tool_choice"),
    decodeOnly<&Response::tools>("tools"),
    decodeOnly<&Response::usage>("usage"),
    decodeOnly<&Response::maxOutputTokens>("max_output_tokens"),
    decodeOnly<&Response::maxToolCalls>("max_tool_calls"),
    decodeOnly<&Response::parallelToolCalls>("parallel_tool_calls"),
    decodeOnly<&Response::previousResponseID>("previous_response_id"),
    decodeOnly<&Response::prompt>("prompt"),
    decodeOnly<&Response::promptCacheKey>("prompt_cache_key"),
    decodeOnly<&Response::promptCacheRetention>("prompt_cache_retention"),
    decodeOnly<&Response::reasoning>("reasoning"),
    decodeOnly<&Response::serviceTier>("service_tier"),
    decodeOnly<&Response::temperature>("temperature"),
    decodeOnly<&Response::text>("text"),
    decodeOnly<&Response::logprobs>("logprobs"),
    decodeOnly<&Response::topP>("top_p"),
    decodeOnly<&Response::truncation>("truncation"),
    decodeOnly<&Response::metadata>("metadata"),
    decodeOnly<&Response::error>("error"),
    decodeOnly<&Response::background>("background"),
};

std::optional<std::string> Response::outputText() const {
  if (!output) return std::nullopt;
  std::string joined;
  for (const Output& item : *output)
    if (const auto* message = item.as<Output::Message>())
      for (const auto& part : message->content)
        if (const auto* textPart = part.as<Output::Message::Content::Text>()) joined += textPart->text;
  return joined;
}

constinit const json::Fields<DeletedResponse> DeletedResponse::codingKeys = {
    decodeOnly<&DeletedResponse::id>("id"),
    decodeOnly<&DeletedResponse::object>("object"),
    decodeOnly<&DeletedResponse::deleted>("deleted"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
