#pragma once

#include <string>
#include <vector>

#include "ai/connector/frame/BaseRequestBuilderProtocol.h"
#include "ai/model/images/InputImage.h"
#include "platform/base/UUID.h"

namespace quorvo {

/// A multipart form under construction. No name, file name or media type can break out of its header.
class FormDataBody {
 public:
  explicit FormDataBody(std::string boundary = "Boundary-" + platform::makeUUIDString())
      : boundary_(std::move(boundary)) {}

  const std::string& boundary() const { return boundary_; }

  void appendBoundaryLine();
  void appendField(std::string_view name, std::string_view value);
  void appendFile(std::string_view name, Data data, std::string_view filename, std::string_view mimeType);
  /// A Base64 data URL as a file, whose name is `filename` and an extension; else the file identifier or the
  /// URL as a field. Throws an `EncodingError` for an image with neither.
  void appendImage(std::string_view name, const QuorvoAIAPI::Images::Edit::InputImage& image,
                   std::string_view filename);

  /// A field for a text, a number, a flag or a string enumeration, for each element of a list, and none for
  /// an empty optional.
  void append(std::string_view name, const std::string& text) { appendField(name, text); }
  void append(std::string_view name, std::int64_t number) { appendField(name, std::to_string(number)); }
  void append(std::string_view name, double number);
  void append(std::string_view name, bool flag) { appendField(name, flag ? "true" : "false"); }
  void append(std::string_view name, const QuorvoAIAPI::QuorvoAIRawStringRepresentable auto& value) {
    appendField(name, value.rawValue());
  }
  template <class T>
  void append(std::string_view name, const std::vector<T>& values) {
    for (const T& value : values) append(name, value);
  }
  template <class T>
  void append(std::string_view name, const std::optional<T>& value) {
    if (value) append(name, *value);
  }

  /// The parts so far and the closing line.
  Data data() const;
  /// The endpoint that posts this form to `path`.
  Endpoint postedTo(std::string path) const;

 private:
  void appendText(std::string text) { pieces_.emplace_back(std::move(text)); }

  /// Joined only at the end, so that a large file is copied once.
  std::vector<Data> pieces_;
  std::string boundary_;
};

}  // namespace quorvo
