/*
 * Defines the tables that map the fields of image generation and edit parameters to the JSON
 * members of a request. The entries are for writing only. Both tables are constant-initialized, so
 * they are ready before any dynamic initialization runs.
 */
#include "ai/model/images/ImageParameters.h"

namespace quorvo::QuorvoAIAPI::Images {

namespace {

void writeImages(json::Encoder& out, const json::Key& key, const Edit::Parameters& parameters) {
  // One image is written as a bare value, several as an array. An empty list also takes the second
  // branch and becomes an empty array.
  if (parameters.image.size() == 1)
    out.member(key, parameters.image.front());
  else
    out.member(key, parameters.image);
}

}  // namespace

constinit const json::Fields<Generation::Parameters> Generation::Parameters::codingKeys = {
    encodeOnly<&Parameters::model>("model"),
    encodeOnly<&Parameters::prompt>("prompt"),
    encodeOnly<&Parameters::style>("style"),
    encodeOnly<&Parameters::background>("background"),
    encodeOnly<&Parameters::size>("size"),
    encodeOnly<&Parameters::quality>("quality"),
    encodeOnly<&Parameters::outputFormat>("output_format"),
    encodeOnly<&Parameters::outputCompression>("output_compression"),
    encodeOnly<&Parameters::responseFormat>("response_format"),
    encodeOnly<&Parameters::moderation>("moderation"),
    encodeOnly<&Parameters::n>("n"),
    encodeOnly<&Parameters::partialImages>("partial_images"),
    encodeOnly<&Parameters::stream>("stream"),
};

// Unlike generation, this has image, input_fidelity and mask but no style or response_format. The
// image entry names its own writer because its JSON shape depends on the number of images.
constinit const json::Fields<Edit::Parameters> Edit::Parameters::codingKeys = {
    encodeOnly<&Parameters::model>("model"),
    encodeOnly<&Parameters::prompt>("prompt"),
    {.key = "image", .write = writeImages},
    encodeOnly<&Parameters::inputFidelity>("input_fidelity"),
    encodeOnly<&Parameters::mask>("mask"),
    encodeOnly<&Parameters::background>("background"),
    encodeOnly<&Parameters::size>("size"),
    encodeOnly<&Parameters::quality>("quality"),
    encodeOnly<&Parameters::outputFormat>("output_format"),
    encodeOnly<&Parameters::outputCompression>("output_compression"),
    encodeOnly<&Parameters::moderation>("moderation"),
    encodeOnly<&Parameters::n>("n"),
    encodeOnly<&Parameters::partialImages>("partial_images"),
    encodeOnly<&Parameters::stream>("stream"),
};

}  // namespace quorvo::QuorvoAIAPI::Images
