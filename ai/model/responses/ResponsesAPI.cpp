#include "ai/model/responses/ResponsesAPI.h"

namespace quorvo {

using namespace QuorvoAIAPI::Responses;

auto QuorvoAIResponsesAPIProtocol::createStream(
    QuorvoAIAPI::Model model, InputList input, std::optional<std::string> instructions,
    std::optional<ContextManagement> contextManagement, std::optional<Reasoning> reasoning,
    std::optional<std::string> previousResponseID, std::optional<Text> text,
    std::optional<std::vector<Include>> include, std::optional<std::vector<Tool>> tools,
    std::optional<ToolChoice> toolChoice, std::optional<std::int64_t> maxToolCalls,
    std::optional<bool> parallelToolCalls, std::optional<ServiceTier> serviceTier, std::optional<bool> store,
    std::optional<Truncation> truncation, std::optional<std::map<std::string, std::string>> metadata,
    std::optional<std::int64_t> maxOutputTokens, std::optional<double> temperature,
    std::optional<double> topP, std::optional<std::int64_t> topLogprobs,
    std::optional<StreamOptions> streamOptions) -> Task<EventStream> {
  return createStream({
      .model = std::move(model),
      .input = std::move(input),
      .instructions = std::move(instructions),
      .contextManagement = std::move(contextManagement),
      .reasoning = std::move(reasoning),
      .previousResponseID = std::move(previousResponseID),
      .text = std::move(text),
      .include = std::move(include),
      .tools = std::move(tools),
      .toolChoice = std::move(toolChoice),
      .maxToolCalls = maxToolCalls,
      .parallelToolCalls = parallelToolCalls,
      .serviceTier = std::move(serviceTier),
      .store = store,
      .truncation = std::move(truncation),
      .metadata = std::move(metadata),
      .maxOutputTokens = maxOutputTokens,
      .temperature = temperature,
      .topP = topP,
      .topLogprobs = topLogprobs,
      .background = false,
      .stream = true,
      .streamOptions = streamOptions,
  });
}

}  // namespace quorvo
