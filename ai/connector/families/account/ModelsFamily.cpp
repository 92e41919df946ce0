/*
 * Fetches the list of models with their limits and capabilities. The API awaits the web service,
 * which sends the builder's request and unwraps the answer, and then moves each entry into a
 * `Model`. Most of the work lies in decoding the model info, where capabilities are collected from
 * the names of members and not from a fixed list.
 */
#include "ai/connector/families/account/ModelsFamily.h"

#include <fmt/core.h>

#include "ai/connector/frame/BaseRESTWebServiceProtocol.h"
#include "ai/connector/frame/BaseRequestBuilderProtocol.h"
#include "ai/connector/frame/LiteLLMJSONDataContainer.h"

namespace quorvo::QuorvoAIAPI::Models {

constinit const json::Fields<ModelInfoResponse> ModelInfoResponse::codingKeys = {
    decodeOnly<&ModelInfoResponse::modelName>("model_name"),
    decodeOnly<&ModelInfoResponse::modelInfo>("model_info"),
};

constinit const json::Fields<ModelInfoResponse::ModelInfo> ModelInfoResponse::ModelInfo::codingKeys = {
    decodeOnly<&ModelInfo::mode>("mode"),
    decodeOnly<&ModelInfo::maxInputTokens>("max_input_tokens"),
    decodeOnly<&ModelInfo::maxOutputTokens>("max_output_tokens"),
};

// Reads the object twice: first through all its members for the capabilities, then by table for
// the mode and the token limits. The table has no entry for `capabilities`, so the second pass
// leaves the collected set alone.
ModelInfoResponse::ModelInfo ModelInfoResponse::ModelInfo::decode(const json::Decoder& in) {
  ModelInfo info;
  for (const auto& [name, value] : in.members()) {
    // The kind is checked first, so that `boolean()` is asked only of a boolean. A member that is
    // false, null or a number adds no capability.
    if (value.kind() != json::Decoder::Kind::boolean || !value.boolean()) continue;
    // The prefix is tested on the converted name, and that name is what is stored:
    // "supports_vision" set to true becomes the capability "supportsVision". A flag the service
    // adds later under this prefix is thus picked up without a change here.
    if (std::string key = json::camelCased(name); key.starts_with("supports"))
      info.capabilities.insert(Model::Capability(key));
  }
  readFields(in, info, codingKeys);
  return info;
}

namespace {

struct RequestBuilder final : BaseRequestBuilderProtocol, ModelsRequestBuilderProtocol {
  explicit RequestBuilder(URL baseURL) : BaseRequestBuilderProtocol(std::move(baseURL), "ai/v1/model") {}

  platform::URLRequest makeModelInfoRequest() const override { return makeRequest({.path = {"info"}}); }
};

// The inherited constructors let `makeWebService` create this type as it does the base.
struct WebService final : BaseRESTWebServiceProtocol<ModelsRequestBuilderProtocol>, ModelsWebServiceProtocol {
  using BaseRESTWebServiceProtocol::BaseRESTWebServiceProtocol;

  Task<std::vector<ModelInfoResponse>> fetchModelInfos() override {
    using Wrapped = LiteLLMJSONDataContainer<std::vector<ModelInfoResponse>>;
    co_return (co_await perform<Wrapped>(requestBuilder().makeModelInfoRequest())).data;
  }
};

class API final : public QuorvoAIModelsAPIProtocol {
 public:
  API(std::shared_ptr<ModelsWebServiceProtocol> webService, std::shared_ptr<QuorvoAILoggerProtocol> logger)
      : webService_(std::move(webService)), logger_(std::move(logger)) {}

  Task<std::vector<Model>> list() override {
    // Not const, because the loop below moves the names, modes and capabilities out of the
    // entries.
    std::vector<ModelInfoResponse> entries = co_await webService_->fetchModelInfos();
    // `logger_` is read after the suspension, so this object has to outlive the awaited call.
    logger_->debug(fmt::format("Got {} model infos", entries.size()));

    std::vector<Model> models;
    // The bindings follow the order in which `ModelInfoResponse` declares its members, so a change
    // of that order changes what `name` and `info` stand for. An empty answer gives an empty list,
    // not an error.
    for (auto& [name, info] : entries)
      models.emplace_back(std::move(name), std::move(info.mode), std::move(info.capabilities),
                          info.maxInputTokens, info.maxOutputTokens);
    co_return models;
  }

 private:
  std::shared_ptr<ModelsWebServiceProtocol> webService_;
  std::shared_ptr<QuorvoAILoggerProtocol> logger_;
};

}  // namespace

// The API gets its web service ready-made, with the builder inside, and shares the context's
// logger.
std::shared_ptr<QuorvoAIModelsAPIProtocol> makeAPI(const WebServiceContext& context) {
  return std::make_shared<API>(makeWebService<WebService, RequestBuilder>(context), context.logger);
}

}  // namespace quorvo::QuorvoAIAPI::Models
