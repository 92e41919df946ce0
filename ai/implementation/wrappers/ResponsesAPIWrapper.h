#pragma once

#include "ai/implementation/wrappers/WrappingErrorProtocol.h"
#include "ai/model/responses/ResponsesAPI.h"

namespace quorvo {

/// The input-items listing, whose errors reach the caller directly. Like every call, it needs the pool and
/// the timer, and ends at once without them.
class InputItemsAPIWrapper final : public QuorvoAIResponsesInputItemsAPIProtocol {
 public:
  explicit InputItemsAPIWrapper(std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems)
      : inputItems_(std::move(inputItems)) {}

  Task<Page> list(std::string id, GetInputItemsParameters parameters) override {
    return withThreads(inputItems_, inputItems_->list(std::move(id), std::move(parameters)));
  }

 private:
  static Task<Page> withThreads(std::shared_ptr<const void> /*callee*/, Task<Page> call) {
    if (auto refusal = platform::startLastingThreads()) throw *refusal;
    co_return co_await std::move(call);
  }

  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems_;
};

/// Errors in mid-stream and those of the input-items listing reach the caller directly.
class ResponsesAPIWrapper final : public QuorvoAIResponsesAPIProtocol, public WrappingErrorProtocol {
 public:
  ResponsesAPIWrapper(std::shared_ptr<QuorvoAIResponsesAPIProtocol> responsesAPI,
                      std::shared_ptr<ErrorHandlerProtocol> errorHandler,
                      std::shared_ptr<CreditsCache> creditsCache)
      : WrappingErrorProtocol(std::move(errorHandler), std::move(creditsCache)),
        responsesAPI_(std::move(responsesAPI)) {}

  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() override {
    return std::make_shared<InputItemsAPIWrapper>(responsesAPI_->inputItems());
  }

  using QuorvoAIResponsesAPIProtocol::createStream;
  Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) override {
    return routed(responsesAPI_, responsesAPI_->create(std::move(parameters), timeoutInterval));
  }
  Task<Response> createBackground(CreateRequestParameters parameters) override {
    return routed(responsesAPI_, responsesAPI_->createBackground(std::move(parameters)));
  }
  Task<EventStream> createStream(CreateRequestParameters parameters) override {
    return routed(responsesAPI_, responsesAPI_->createStream(std::move(parameters)));
  }
  Task<Response> get(std::string id, GetResponseParameters parameters) override {
    return routed(responsesAPI_, responsesAPI_->get(std::move(id), std::move(parameters)));
  }
  Task<EventStream> getStream(std::string id, GetResponseParameters parameters) override {
    return routed(responsesAPI_, responsesAPI_->getStream(std::move(id), std::move(parameters)));
  }
  Task<Response> cancel(std::string id) override {
    return routed(responsesAPI_, responsesAPI_->cancel(std::move(id)));
  }
  Task<DeletedResponse> delete_(std::string id) override {
    return routed(responsesAPI_, responsesAPI_->delete_(std::move(id)));
  }

 private:
  std::shared_ptr<QuorvoAIResponsesAPIProtocol> responsesAPI_;
};

}  // namespace quorvo
