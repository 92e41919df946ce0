#include "ai/model/models/Model.h"

namespace quorvo::QuorvoAIAPI {

Model::Model(std::string id) : id(std::move(id)), mode(Mode::chat) {}

Model::Model(std::string id, std::optional<Mode> mode, Capabilities capabilities,
             std::optional<std::int64_t> maxInputTokens, std::optional<std::int64_t> maxOutputTokens)
    : id(std::move(id)),
      mode(std::move(mode)),
      capabilities(std::move(capabilities)),
      maxInputTokens(maxInputTokens),
      maxOutputTokens(maxOutputTokens) {}

}  // namespace quorvo::QuorvoAIAPI
