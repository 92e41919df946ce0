/*
 * Lists the option values for image requests and ties each one to its JSON spelling. Background,
 * moderation and output format sit in the common namespace, while generation and editing each
 * define their own quality and size, because the accepted sets differ. Each table leaves out its
 * unsupported case.
 */
#pragma once

#include "ai/model/core/RawString.h"

namespace quorvo::QuorvoAIAPI::Images {

struct BackgroundCases {
  // The trailing underscore is needed because auto is a C++ keyword; the spelling has none.
  enum Case { auto_, opaque, transparent, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {opaque, "opaque"},
      {transparent, "transparent"},
  };
};
using Background = ClosedEnum<BackgroundCases>;

struct ModerationCases {
  enum Case { auto_, low, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {low, "low"},
  };
};
using Moderation = ClosedEnum<ModerationCases>;

struct OutputFormatCases {
  enum Case { png, jpeg, webp, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {png, "png"},
      {jpeg, "jpeg"},
      {webp, "webp"},
  };
};
using OutputFormat = ClosedEnum<OutputFormatCases>;

}  // namespace quorvo::QuorvoAIAPI::Images

namespace quorvo::QuorvoAIAPI::Images::Generation {

struct QualityCases {
  enum Case { auto_, low, medium, high, hd, standard, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"}, {low, "low"}, {medium, "medium"}, {high, "high"}, {hd, "hd"}, {standard, "standard"},
  };
};
using Quality = ClosedEnum<QualityCases>;

struct ResponseFormatCases {
  enum Case { url, base64JSON, unsupported };
  // The spelling, not the enumerator's name, is what JSON uses: base64JSON stands for "b64_json".
  static constexpr Spelling<Case> spellings[] = {
      {url, "url"},
      {base64JSON, "b64_json"},
  };
};
using ResponseFormat = ClosedEnum<ResponseFormatCases>;

struct SizeCases {
  // Names and spellings give width before height, so portrait1024x1536 is 1024 wide and 1536 high.
  enum Case {
    auto_,
    square1024,
    portrait1024x1536,
    landscape1536x1024,
    square256,
    square512,
    portrait1024x1792,
    landscape1792x1024,
    unsupported
  };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {square1024, "1024x1024"},
      {portrait1024x1536, "1024x1536"},
      {landscape1536x1024, "1536x1024"},
      {square256, "256x256"},
      {square512, "512x512"},
      {portrait1024x1792, "1024x1792"},
      {landscape1792x1024, "1792x1024"},
  };
};
using Size = ClosedEnum<SizeCases>;

struct StyleCases {
  enum Case { vivid, natural, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {vivid, "vivid"},
      {natural, "natural"},
  };
};
using Style = ClosedEnum<StyleCases>;

}  // namespace quorvo::QuorvoAIAPI::Images::Generation

namespace quorvo::QuorvoAIAPI::Images::Edit {

struct InputFidelityCases {
  enum Case { low, high, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {low, "low"},
      {high, "high"},
  };
};
using InputFidelity = ClosedEnum<InputFidelityCases>;

// A type distinct from the generation one, without hd and standard. Numeric values must not be
// carried across: 4 is unsupported here but hd there.
struct QualityCases {
  enum Case { auto_, low, medium, high, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {low, "low"},
      {medium, "medium"},
      {high, "high"},
  };
};
using Quality = ClosedEnum<QualityCases>;

struct SizeCases {
  // Holds four of the eight generation sizes. The first four numbers agree, but 4 means
  // unsupported here and square256 there, so convert by case, not by number.
  enum Case { auto_, square1024, portrait1024x1536, landscape1536x1024, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {auto_, "auto"},
      {square1024, "1024x1024"},
      {portrait1024x1536, "1024x1536"},
      {landscape1536x1024, "1536x1024"},
  };
};
using Size = ClosedEnum<SizeCases>;

}  // namespace quorvo::QuorvoAIAPI::Images::Edit
