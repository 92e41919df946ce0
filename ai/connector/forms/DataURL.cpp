/*
 * Splits a Base64 data URL at its first comma into a header, which yields the media type and file
 * extension, and a payload, which is decoded.
 */
#include "ai/connector/forms/DataURL.h"

#include <ranges>

#include "platform/base/Base64.h"
#include "platform/base/Text.h"

namespace quorvo {

std::optional<DecodedDataURL> parseDataURL(std::string_view text) {
  constexpr std::string_view scheme = "data:";
  constexpr std::string_view base64Marker = ";base64";

  const std::size_t comma = text.find(',');
  if (!text.starts_with(scheme) || comma == std::string_view::npos) return std::nullopt;
  const std::string_view header = text.substr(scheme.size(), comma - scheme.size());
  if (!header.contains(base64Marker)) return std::nullopt;
  std::optional<Data> data = platform::base64Decode(text.substr(comma + 1));
  if (!data) return std::nullopt;

  std::string mimeType;
  // Joining what surrounds the marker removes it: "image/png;base64" leaves "image/png", whose
  // last piece gives the extension "png".
  for (auto piece : std::views::split(header, base64Marker)) mimeType.append(piece.begin(), piece.end());
  const auto pieces = platform::split(mimeType, '/');
  return DecodedDataURL{mimeType, std::string(pieces.empty() ? "bin" : pieces.back()), std::move(*data)};
}

}  // namespace quorvo
