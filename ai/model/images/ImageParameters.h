#pragma once

#include "ai/model/images/ImageOptions.h"
#include "ai/model/images/InputImage.h"
#include "ai/model/models/Model.h"

namespace quorvo::QuorvoAIAPI::Images::Generation {

/// A request for new images.
struct Parameters {
  Model model;
  std::string prompt;
  std::optional<Style> style;
  std::optional<Background> background;
  std::optional<Size> size;
  std::optional<Quality> quality;
  std::optional<OutputFormat> outputFormat;
  std::optional<std::int64_t> outputCompression;
  std::optional<ResponseFormat> responseFormat;
  std::optional<Moderation> moderation;
  std::int64_t n{};  ///< How many images.
  std::optional<std::int64_t> partialImages;
  std::optional<bool> stream;

  static const json::Fields<Parameters> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Images::Generation

namespace quorvo::QuorvoAIAPI::Images::Edit {

/// A request to change given images.
struct Parameters {
  Model model;
  std::string prompt;
  std::vector<InputImage> image;  ///< A single one is written by itself, not in a list.
  std::optional<InputFidelity> inputFidelity;
  std::optional<InputImage> mask;
  std::optional<Background> background;
  std::optional<Size> size;
  std::optional<Quality> quality;
  std::optional<OutputFormat> outputFormat;
  std::optional<std::int64_t> outputCompression;
  std::optional<Moderation> moderation;
  std::optional<std::int64_t> n;  ///< How many images.
  std::optional<std::int64_t> partialImages;
  std::optional<bool> stream;

  static const json::Fields<Parameters> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Images::Edit
