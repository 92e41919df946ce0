/*
 * Defines the image generation tool as a flat set of optional settings. Size, quality, format and
 * the like reuse the types of the image endpoints, so a change to those types also reaches this
 * tool. Only the action and the model have enums of their own here.
 */
#pragma once

#include "ai/model/images/ImageOptions.h"
#include "ai/model/images/InputImage.h"
#include "ai/model/responses/tools/Tool.h"

namespace quorvo::QuorvoAIAPI::Responses {

/// Generates or edits images while the model answers. What is not set is left to the service.
struct Tool::ImageGeneration {
  struct ActionCases {
    // auto_ is an explicit choice, sent as "auto", and differs from an empty action.
    enum Case { auto_, generate, edit, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {auto_, "auto"},
        {generate, "generate"},
        {edit, "edit"},
    };
  };
  using Action = ClosedEnum<ActionCases>;

  struct ModelCases {
    // An enumerator cannot contain a dot, so gptImage15 stands for "gpt-image-1.5".
    enum Case { gptImage1, gptImage1Mini, gptImage15, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {gptImage1, "gpt-image-1"},
        {gptImage1Mini, "gpt-image-1-mini"},
        {gptImage15, "gpt-image-1.5"},
    };
  };
  using Model = ClosedEnum<ModelCases>;

  static constexpr ToolType type = ToolType::imageGeneration;
  std::optional<Images::Edit::Size> size;
  std::optional<Images::Edit::Quality> quality;
  std::optional<Images::OutputFormat> outputFormat;
  std::optional<Images::Background> background;
  std::optional<Action> action;
  std::optional<Images::Moderation> moderation;
  // Plain integers for this and the next member; no range is checked here.
  std::optional<std::int64_t> outputCompression;
  std::optional<std::int64_t> partialImages;
  std::optional<Model> model;
  std::optional<Images::Edit::InputFidelity> inputFidelity;
  // Uses the input image type of the edit endpoint, so a mask is given in the same way in both
  // places.
  std::optional<Images::Edit::InputImage> inputImageMask;

  static const json::Fields<ImageGeneration> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses
