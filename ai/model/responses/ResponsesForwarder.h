#pragma once

#include "ai/model/responses/ResponsesAPI.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace InputItems {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIResponsesInputItemsAPIProtocol {
 public:
  explicit Forwarder(std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> responsesInputItemsAPI)
      : responsesInputItemsAPI_(std::move(responsesInputItemsAPI)) {}

  Task<Page> list(std::string id, GetInputItemsParameters parameters) override {
    return responsesInputItemsAPI_->list(std::move(id), std::move(parameters));
  }

 private:
  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> responsesInputItemsAPI_;
};

}  // namespace InputItems

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIResponsesAPIProtocol {
 public:
  explicit Forwarder(std::shared_ptr<QuorvoAIResponsesAPIProtocol> responsesAPI)
      : responsesAPI_(std::move(responsesAPI)) {}

  using QuorvoAIResponsesAPIProtocol::createStream;

  std::shared_ptr<QuorvoAIResponsesInputItemsAPIProtocol> inputItems() override {
    return std::make_shared<InputItems::Forwarder>(responsesAPI_->inputItems());
  }
  Task<Response> create(CreateRequestParameters parameters, Seconds timeoutInterval) override {
    return responsesAPI_->create(std::move(parameters), timeoutInterval);
  }
  Task<Response> createBackground(CreateRequestParameters parameters) override {
    return responsesAPI_->createBackground(std::move(parameters));
  }
  Task<EventStream> createStream(CreateRequestParameters parameters) override {
    return responsesAPI_->createStream(std::move(parameters));
  }
  Task<Response> get(std::string id, GetResponseParameters parameters) override {
    return responsesAPI_->get(std::move(id), std::move(parameters));
  }
  Task<EventStream> getStream(std::string id, GetResponseParameters parameters) override {
    return responsesAPI_->getStream(std::move(id), std::move(parameters));
  }
  Task<Response> cancel(std::string id) override { return responsesAPI_->cancel(std::move(id)); }
  Task<DeletedResponse> delete_(std::string id) override { return responsesAPI_->delete_(std::move(id)); }

 private:
  std::shared_ptr<QuorvoAIResponsesAPIProtocol> responsesAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
