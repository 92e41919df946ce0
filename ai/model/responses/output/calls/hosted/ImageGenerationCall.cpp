/*
 * Ties an image generation call to its JSON keys; the image itself passes through as the plain
 * string `result`.
 */
#include "ai/model/responses/output/calls/hosted/ImageGenerationCall.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Output::ToolCall::ImageGeneration>
    Output::ToolCall::ImageGeneration::codingKeys = {
        typeTag<ImageGeneration>(),
        field<&ImageGeneration::id>("id"),
        field<&ImageGeneration::result>("result"),
        field<&ImageGeneration::status>("status"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
