#pragma once

#include <span>

#include "ai/model/core/AICoding.h"

namespace quorvo::test {

/// A type of the AI model that `recode`, the table tests and the fuzzer know by name.
struct Recoder {
  /// Its dotted name without `QuorvoAIAPI`.
  std::string_view name;
  /// Decodes a document and encodes the value again; nothing for a type that only decodes.
  std::optional<std::string> (*recode)(std::string_view text, json::Options options);
};

std::span<const Recoder> recoders();

/// Null for an unknown name.
const Recoder* findRecoder(std::string_view name);

}  // namespace quorvo::test
