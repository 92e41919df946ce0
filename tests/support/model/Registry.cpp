#include "tests/support/model/Registry.h"

#include <algorithm>

#include "ai/model/core/Sendable.h"

namespace quorvo::test {
namespace {

template <class T>
std::optional<std::string> bothWays(std::string_view text) {
  return json::encode(json::decode<T>(text, aiCoding), aiCoding);
}

template <class T>
[[maybe_unused]] std::optional<std::string> decodingOnly(std::string_view text) {
  json::decode<T>(text, aiCoding);
  return std::nullopt;
}

constexpr Recoder registry[] = {
    {"CodableSendableJSON", bothWays<CodableSendableJSON>},
};

}  // namespace

std::span<const Recoder> recoders() { return registry; }

const Recoder* findRecoder(std::string_view name) {
  const Recoder* found = std::ranges::find(registry, name, &Recoder::name);
  return found == std::end(registry) ? nullptr : found;
}

}  // namespace quorvo::test
