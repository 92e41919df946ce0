/*
 * Binds the single stream option, a boolean, to its snake-case JSON key.
 */
#include "ai/model/responses/request/options/StreamOptions.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<StreamOptions> StreamOptions::codingKeys = {
    field<&StreamOptions::includeObfuscation>("include_obfuscation"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
