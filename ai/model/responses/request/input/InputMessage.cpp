/*
 * Converts the parts of an input message to and from JSON, mostly through field tables. The
 * exception is the key "image_url", which serves two sources of an `Image`: Base64 data URLs
 * become bytes and a type, and other URLs are kept as URLs. Writing goes the other way and prefers
 * the URL.
 */
#include "ai/model/responses/request/input/InputMessage.h"

#include <fmt/core.h>

#include "platform/base/Base64.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace {

using Message = Input::Message;
using Image = Message::Image;
using File = Message::File;

constexpr std::string_view dataURLPrefix = "data:image/";
constexpr std::string_view base64Marker = ";base64";

// Expects the prefix to have been checked by `readImageURL`. As the prefix has no comma, a comma
// that is found lies behind it, and cutting the prefix off stays in range. For
// `data:image/png;base64,QUJD` the header is `png;base64`, the bytes are `ABC` and the type is
// `png`.
void readDataURL(std::string_view url, Image& image) {
  const std::size_t comma = url.find(',');
  std::string_view header = url.substr(0, comma).substr(dataURLPrefix.size());
  if (comma != url.npos) {
    // Lower case is used for the comparison only, so `;BASE64` is recognized too. Without the
    // marker `data` stays empty, and the text is kept as a URL below.
    if (platform::lowercasedASCII(header).ends_with(base64Marker))
      image.data = platform::base64Decode(url.substr(comma + 1));
    if (!image.data) {
      // Takes the whole text and leaves `imageType` empty, as the format is still part of the URL.
      image.imageURL = URL::parseEscaping(url);
      return;
    }
    // `data` is set only if the header ended in the marker, so there are enough characters to
    // remove.
    header.remove_suffix(base64Marker.size());
  }
  // Parameters after the type are ignored: `png;name=a` gives `png`.
  if (const auto pieces = platform::split(header, ';'); !pieces.empty())
    image.imageType.emplace(pieces.front());
}

void readImageURL(const json::Decoder& in, Image& image) {
  if (const std::string_view url = in.string(); url.starts_with(dataURLPrefix))
    readDataURL(url, image);
  else
    image.imageURL = URL::parse(url);
}

void writeImageURL(json::Encoder& out, const json::Key& key, const Image& image) {
  // The URL wins if both are set. With neither, the empty optional is passed on, so no data URL is
  // built from absent bytes.
  if (image.imageURL || !image.data) return out.member(key, image.imageURL);
  const Image::ImageType imageType = image.imageType.value_or(Image::ImageType::jpeg);
  // Builds the form that `readDataURL` takes apart: the bytes `ABC` with a type spelled `png` give
  // `data:image/png;base64,QUJD`.
  out.member(key, fmt::format("{}{}{},{}", dataURLPrefix, imageType.rawValue(), base64Marker,
                              platform::base64Encode(image.data->view())));
}

}  // namespace

constinit const json::Fields<Message> Message::codingKeys = {
    field<&Message::content>("content"), field<&Message::role>("role"),     typeTag<Message>(),
    field<&Message::id>("id"),           field<&Message::status>("status"),
};

Message::Content Message::Content::text(std::string text) { return Text{std::move(text)}; }

Message::Content Message::Content::decode(const json::Decoder& in) { return oneOf<Text, Image, File>(in); }

constinit const json::Fields<Message::Text> Message::Text::codingKeys = {
    field<&Text::text>("text"),
    typeTag<Text>(),
};

// Like the two factories below, fills one source only, so `writeImageURL` has no conflict to
// settle.
Image Image::fromData(Data data, ImageType imageType, Detail detail) {
  return {.detail = std::move(detail), .imageType = std::move(imageType), .data = std::move(data)};
}

Image Image::fromImageURL(URL imageURL, Detail detail) {
  return {.detail = std::move(detail), .imageURL = std::move(imageURL)};
}

Image Image::fromFileID(std::string fileID, Detail detail) {
  return {.detail = std::move(detail), .fileID = std::move(fileID)};
}

// `detail` is not an optional but has an initial value, hence `defaulted`. "image_url" needs its
// own functions because it stands for `data`, `imageType` and `imageURL` together.
constinit const json::Fields<Image> Image::codingKeys = {
    defaulted<&Image::detail>("detail"),
    typeTag<Image>(),
    field<&Image::fileID>("file_id"),
    {.key = "image_url", .read = readImageURL, .write = writeImageURL},
};

File File::data(Data fileData, std::string filename) {
  return {.fileData = std::move(fileData), .filename = std::move(filename)};
}

File File::fromFileURL(URL fileURL, std::string filename) {
  return {.fileURL = std::move(fileURL), .filename = std::move(filename)};
}

File File::fromFileID(std::string fileID) { return {.fileID = std::move(fileID)}; }

// Unlike in an image, bytes and URL have separate keys, so neither hides the other.
constinit const json::Fields<File> File::codingKeys = {
    typeTag<File>(),
    field<&File::fileData>("file_data"),
    field<&File::fileID>("file_id"),
    field<&File::fileURL>("file_url"),
    field<&File::filename>("filename"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
