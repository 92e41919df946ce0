#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Data.h"

namespace quorvo {

struct DecodedDataURL {
  /// With the URL's other parameters, if it has any.
  std::string mimeType;
  std::string fileExtension;
  Data data;
};

/// Nothing unless the text is a data URL with a valid Base64 payload.
std::optional<DecodedDataURL> parseDataURL(std::string_view text);

}  // namespace quorvo
