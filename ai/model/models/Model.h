#pragma once

#include <unordered_set>

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI {

/// The model that a request asks for, or one that the listing describes. On the wire it is only its `id`.
struct Model {
  struct CapabilityCases {
    enum Case {
      systemMessages,
      responseSchema,
      vision,
      functionCalling,
      toolChoice,
      promptCaching,
      pdfInput,
      nativeStreaming,
      reasoning
    };
    static constexpr Spelling<Case> spellings[] = {
        {systemMessages, "supportsSystemMessages"},
        {responseSchema, "supportsResponseSchema"},
        {vision, "supportsVision"},
        {functionCalling, "supportsFunctionCalling"},
        {toolChoice, "supportsToolChoice"},
        {promptCaching, "supportsPromptCaching"},
        {pdfInput, "supportsPdfInput"},
        {nativeStreaming, "supportsNativeStreaming"},
        {reasoning, "supportsReasoning"},
    };
  };
  using Capability = OpenEnum<CapabilityCases>;

  struct ModeCases {
    enum Case {
      audioSpeech,
      audioTranscription,
      chat,
      completion,
      embedding,
      imageGeneration,
      moderation,
      rerank,
      search,
      videoGeneration
    };
    static constexpr Spelling<Case> spellings[] = {
        {audioSpeech, "audio_speech"},
        {audioTranscription, "audio_transcription"},
        {chat, "chat"},
        {completion, "completion"},
        {embedding, "embedding"},
        {imageGeneration, "image_generation"},
        {moderation, "moderation"},
        {rerank, "rerank"},
        {search, "search"},
        {videoGeneration, "video_generation"},
    };
  };
  using Mode = OpenEnum<ModeCases>;

  struct Capabilities : std::unordered_set<Capability> {
    using unordered_set::unordered_set;

    bool supports(const Capability& capability) const { return contains(capability); }
  };

  Model() = default;
  /// A chat model with no known capabilities or limits.
  Model(std::string id);
  Model(const char* id) : Model(std::string(id)) {}
  Model(std::string id, std::optional<Mode> mode, Capabilities capabilities,
        std::optional<std::int64_t> maxInputTokens, std::optional<std::int64_t> maxOutputTokens);

  std::string id;
  std::optional<Mode> mode;
  Capabilities capabilities;
  std::optional<std::int64_t> maxInputTokens;
  std::optional<std::int64_t> maxOutputTokens;

  bool operator==(const Model&) const = default;
  void encode(json::Encoder& out) const { out.string(id); }
};

}  // namespace quorvo::QuorvoAIAPI
