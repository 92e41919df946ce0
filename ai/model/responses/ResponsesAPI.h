#pragma once

#include "ai/model/core/CancellableAsyncStream.h"
#include "ai/model/core/List.h"
#include "ai/model/responses/events/StreamingEvent.h"
#include "ai/model/responses/request/CreateRequestParameters.h"
#include "ai/model/responses/request/GetResponseParameters.h"

namespace quorvo::QuorvoAIAPI::Responses::InputItems {

/// The query of one listing.
struct GetInputItemsParameters {
  std::optional<std::string> after;
  std::optional<std::vector<Include>> include;
  std::optional<std::int64_t> limit;
};

}  // namespace quorvo::QuorvoAIAPI::Responses::InputItems

namespace quorvo {

class QuorvoAIResponsesInputItemsAPIProtocol {
 public:
  using Page = QuorvoAIAPI::List<QuorvoAIAPI::Responses::Input>;
  using GetInputItemsParameters = QuorvoAIAPI::Responses::InputItems::GetInputItemsParameters;

  virtual ~QuorvoAIResponsesInputItemsAPIProtocol() = default;

  /// One page of the input items of a stored response.
  virtual Task<Page> list(std::string id, GetInputItemsParameters parameters) = 0;
};

class QuorvoAIResponsesAPIProtocol {
 public:
  using CreateRequestParameters = QuorvoAIAPI::Responses::CreateRequestParameters;
  using GetResponseParameters = QuorvoAIAPI::Responses::GetResponseParameters;
  using Response = QuorvoAIAPI::Responses::Response;
  using DeletedResponse = QuorvoAIAPI::Responses::DeletedResponse;
  using EventStream = std::shared_ptr<CancellableAsyncStream<QuorvoAIAPI::StreamingEvent>>;

  virtual ~QuorvoAIResponsesAPIProtocol() = default;

  virtual std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() = 0;

  virtual Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) = 0;
  /// Answers at once, while the service works on.
  virtual Task<Response> createBackground(CreateRequestParameters parameters) = 0;
  virtual Task<EventStream> createStream(CreateRequestParameters parameters) = 0;
  virtual Task<Response> get(std::string id, GetResponseParameters parameters) = 0;
  virtual Task<EventStream> getStream(std::string id, GetResponseParameters parameters) = 0;
  virtual Task<Response> cancel(std::string id) = 0;
  virtual Task<DeletedResponse> delete_(std::string id) = 0;

  /// Builds a streamed, foreground request from separate arguments and starts it.
  Task<EventStream> createStream(
      QuorvoAIAPI::Model model, QuorvoAIAPI::Responses::InputList input,
      std::optional<std::string> instructions = {},
      std::optional<QuorvoAIAPI::Responses::ContextManagement> contextManagement = {},
      std::optional<QuorvoAIAPI::Responses::Reasoning> reasoning = {},
      std::optional<std::string> previousResponseID = {},
      std::optional<QuorvoAIAPI::Responses::Text> text = {},
      std::optional<std::vector<QuorvoAIAPI::Responses::Include>> include = {},
      std::optional<std::vector<QuorvoAIAPI::Responses::Tool>> tools = {},
      std::optional<QuorvoAIAPI::Responses::ToolChoice> toolChoice = {},
      std::optional<std::int64_t> maxToolCalls = {}, std::optional<bool> parallelToolCalls = {},
      std::optional<QuorvoAIAPI::Responses::ServiceTier> serviceTier = {}, std::optional<bool> store = {},
      std::optional<QuorvoAIAPI::Responses::Truncation> truncation = {},
      std::optional<std::map<std::string, std::string>> metadata = {},
      std::optional<std::int64_t> maxOutputTokens = {}, std::optional<double> temperature = {},
      std::optional<double> topP = {}, std::optional<std::int64_t> topLogprobs = {},
      std::optional<QuorvoAIAPI::Responses::StreamOptions> streamOptions = {});
};

}  // namespace quorvo
