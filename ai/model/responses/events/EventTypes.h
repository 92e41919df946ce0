#pragma once

#include "ai/model/core/RawString.h"

// The "type" texts of streamed events. Callers reach them through `StreamingEvent`.
namespace quorvo::QuorvoAIAPI::detail {

struct LifecycleEventTypeCases {
  enum Case { created, inProgress, completed, failed, incomplete, queued };
  static constexpr Spelling<Case> spellings[] = {
      {created, "response.created"}, {inProgress, "response.in_progress"}, {completed, "response.completed"},
      {failed, "response.failed"},   {incomplete, "response.incomplete"},  {queued, "response.queued"},
  };
};
using LifecycleEventType = StrictEnum<LifecycleEventTypeCases>;

struct OutputTextTypeCases {
  enum Case { delta, done };
  static constexpr Spelling<Case> spellings[] = {
      {delta, "response.output_text.delta"},
      {done, "response.output_text.done"},
  };
};
using OutputTextType = StrictEnum<OutputTextTypeCases>;

struct ResponseEventTypeCases {
  enum Case { error, outputText, responseLifecycle };
  static constexpr Spelling<Case> spellings[] = {{error, "error"}};
  using Carried = std::tuple<OutputTextType, LifecycleEventType>;
  static constexpr std::string_view refusal = "Unsupported response type: ";
};
using ResponseEventType = StrictEnum<ResponseEventTypeCases>;

struct ImageGenerationEventTypeCases {
  enum Case { partialImage, completed };
  static constexpr Spelling<Case> spellings[] = {
      {partialImage, "image_generation.partial_image"},
      {completed, "image_generation.completed"},
  };
};
using ImageGenerationEventType = StrictEnum<ImageGenerationEventTypeCases>;

struct ImageEditEventTypeCases {
  enum Case { partialImage, completed };
  static constexpr Spelling<Case> spellings[] = {
      {partialImage, "image_edit.partial_image"},
      {completed, "image_edit.completed"},
  };
};
using ImageEditEventType = StrictEnum<ImageEditEventTypeCases>;

struct StreamingEventTypeCases {
  enum Case { response, imageGeneration, unsupported };
  static constexpr std::array<Spelling<Case>, 0> spellings{};
  using Carried = std::tuple<ResponseEventType, ImageGenerationEventType>;
};
using StreamingEventType = ClosedEnum<StreamingEventTypeCases>;

}  // namespace quorvo::QuorvoAIAPI::detail
