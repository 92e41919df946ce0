/*
 * Builds a multipart form from pieces of bytes. Each append adds a boundary line, headers, a blank
 * line and the value, and `data()` joins the pieces and closes the form. `postedTo` wraps the
 * result with the header that names the boundary.
 */
#include "ai/connector/forms/FormDataBody.h"

#include <fmt/core.h>

#include <algorithm>

#include "ai/connector/forms/DataURL.h"

namespace quorvo {
namespace {

// Quotes and line breaks would end the quoted name early, so they are percent-encoded: a"b becomes
// "a%22b".
std::string inQuotes(std::string_view name) {
  std::string text;
  for (char letter : name) {
    if (letter == '"' || letter == '\r' || letter == '\n')
      text += platform::percentEncoded({&letter, 1});
    else
      text += letter;
  }
  return '"' + text + '"';
}

// A line break in the media type would start a new header line, so a type with any control
// character is replaced whole.
std::string_view sendable(std::string_view mimeType) {
  auto isControl = [](unsigned char letter) { return letter < ' ' || letter == 0x7F; };
  return std::ranges::any_of(mimeType, isControl) ? "application/octet-stream" : mimeType;
}

}  // namespace

void FormDataBody::appendBoundaryLine() { appendText(fmt::format("--{}\r\n", boundary_)); }

void FormDataBody::appendField(std::string_view name, std::string_view value) {
  appendBoundaryLine();
  appendText(fmt::format("Content-Disposition: form-data; name={}\r\n\r\n{}\r\n", inQuotes(name), value));
}

void FormDataBody::appendFile(std::string_view name, Data data, std::string_view filename,
                              std::string_view mimeType) {
  appendBoundaryLine();
  appendText(fmt::format("Content-Disposition: form-data; name={}; filename={}\r\nContent-Type: {}\r\n\r\n",
                         inQuotes(name), inQuotes(filename), sendable(mimeType)));
  pieces_.push_back(std::move(data));
  appendText("\r\n");
}

void FormDataBody::appendImage(std::string_view name, const QuorvoAIAPI::Images::Edit::InputImage& image,
                               std::string_view filename) {
  // A data URL wins even over a file identifier, and an identifier wins over an ordinary link.
  if (auto file = image.imageURL.and_then(parseDataURL))
    appendFile(name, file->data, fmt::format("{}.{}", filename, file->fileExtension), file->mimeType);
  else if (image.fileID || image.imageURL)
    appendField(name, image.fileID ? *image.fileID : *image.imageURL);
  else
    throw json::EncodingError(std::string(name), image.missingSourceDescription);
}

void FormDataBody::append(std::string_view name, double number) {
  std::string text = fmt::format("{}", number);
  // A whole number is formatted without a fraction, so 1 becomes "1.0"; "0.7" and "1e+20" contain
  // other characters and stay as they are.
  if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  appendField(name, text);
}

Data FormDataBody::data() const {
  const std::string closingLine = fmt::format("--{}--\r\n", boundary_);
  std::size_t size = closingLine.size();
  // Adding up the sizes first lets the buffer be allocated once.
  for (const Data& piece : pieces_) size += piece.size();

  std::string bytes;
  bytes.reserve(size);
  for (const Data& piece : pieces_) bytes += piece.view();
  bytes += closingLine;
  return Data(std::move(bytes));
}

Endpoint FormDataBody::postedTo(std::string path) const {
  return {.method = "POST",
          .path = {std::move(path)},
          .headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary_}},
          .body = data()};
}

}  // namespace quorvo
