/*
 * Binds the settings of the image generation tool to their JSON keys, next to its type tag. Each
 * setting is an optional member, and nested values such as the mask convert through their own
 * types, so a new setting needs a member in the struct and a row here.
 */
#include "ai/model/responses/tools/ImageGeneration.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Tool::ImageGeneration> Tool::ImageGeneration::codingKeys = {
    typeTag<ImageGeneration>(),
    field<&ImageGeneration::size>("size"),
    field<&ImageGeneration::quality>("quality"),
    field<&ImageGeneration::outputFormat>("output_format"),
    field<&ImageGeneration::background>("background"),
    field<&ImageGeneration::action>("action"),
    field<&ImageGeneration::moderation>("moderation"),
    field<&ImageGeneration::outputCompression>("output_compression"),
    field<&ImageGeneration::partialImages>("partial_images"),
    field<&ImageGeneration::model>("model"),
    field<&ImageGeneration::inputFidelity>("input_fidelity"),
    field<&ImageGeneration::inputImageMask>("input_image_mask"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
