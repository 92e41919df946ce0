/*
 * Maps the one member of a conversation to the JSON key "id".
 */
#include "ai/model/responses/request/Conversation.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Conversation> Conversation::codingKeys = {
    field<&Conversation::id>("id"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
