#include "ai/model/images/InputImage.h"

#include "platform/base/Base64.h"

namespace quorvo::QuorvoAIAPI::Images::Edit {

constinit const json::Fields<InputImage> InputImage::codingKeys = {
    field<&InputImage::fileID>("file_id"),
    field<&InputImage::imageURL>("image_url"),
};

InputImage InputImage::fromImage(const Data& image, const ImageType& imageType) {
  return {.imageURL = "data:image/" + std::string(imageType.rawValue()) + ";base64," +
                      platform::base64Encode(image.view())};
}

InputImage InputImage::decode(const json::Decoder& in) {
  InputImage image;
  if (in.kind() == json::Decoder::Kind::object)
    readFields(in, image, codingKeys);
  else if (in.string().starts_with("data:"))
    image.imageURL = in.string();
  else
    image.fileID = in.string();
  return image;
}

void InputImage::encode(json::Encoder& out) const {
  if (!fileID && !imageURL) out.fail(missingSourceDescription);
  writeFields(out, *this, codingKeys);
}

}  // namespace quorvo::QuorvoAIAPI::Images::Edit
