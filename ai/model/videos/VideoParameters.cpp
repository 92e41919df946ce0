/*
 * Writes the request for a new video and builds the image that it may start from. The keys serve
 * encoding only.
 */
#include "ai/model/videos/VideoParameters.h"

namespace quorvo::QuorvoAIAPI::Videos::Generation {

constinit const json::Fields<InputReference> InputReference::codingKeys = {
    encodeOnly<&InputReference::fileID>("file_id"),
    encodeOnly<&InputReference::imageURL>("image_url"),
};

InputReference InputReference::fromImageURL(const URL& imageURL) {
  return {.imageURL = imageURL.absoluteString()};
}

// Has the image editing type `InputImage` make the data URL and keeps just that text; `fileID`
// stays unset.
InputReference InputReference::fromImage(const Data& image,
                                         const Images::Edit::InputImage::ImageType& imageType) {
  return {.imageURL = Images::Edit::InputImage::fromImage(image, imageType).imageURL};
}

void InputReference::encode(json::Encoder& out) const {
  // Tested before any field is written. Only the lack of both is refused: two set fields pass.
  if (!fileID && !imageURL) out.fail("InputReference must contain either fileID or imageURL.");
  writeFields(out, *this, codingKeys);
}

constinit const json::Fields<Parameters> Parameters::codingKeys = {
    encodeOnly<&Parameters::model>("model"),
    encodeOnly<&Parameters::prompt>("prompt"),
    encodeOnly<&Parameters::inputReference>("input_reference"),
    encodeOnly<&Parameters::seconds>("seconds"),
    encodeOnly<&Parameters::size>("size"),
};

}  // namespace quorvo::QuorvoAIAPI::Videos::Generation
