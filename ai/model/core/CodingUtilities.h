#pragma once

#include <functional>

#include "platform/json/Coding.h"

namespace quorvo {

/// The name of a member that is known only at run time.
struct DynamicCodingKey {
  std::string stringValue;
  static constexpr std::optional<std::int64_t> intValue{};

  /// Always nothing: members have no numbers.
  static std::optional<DynamicCodingKey> fromIntValue(std::int64_t) { return std::nullopt; }

  std::string description() const {
    return "DynamicCodingKey(stringValue: \"" + stringValue + "\", intValue: nil)";
  }
};

/// A value of any type that encodes. It is written in the box's place, with no wrapper.
class AnyEncodableBox {
 public:
  template <class T>
  explicit AnyEncodableBox(T value)
      : write_([value = std::move(value)](json::Encoder& out) { out.write(value); }) {}

  void encode(json::Encoder& out) const { write_(out); }

 private:
  std::function<void(json::Encoder&)> write_;
};

/// The entries of both maps; where both have a key, the value of `theirs`.
template <class Map>
Map mergingTheirs(const Map& ours, Map theirs) {
  theirs.insert(ours.begin(), ours.end());
  return theirs;
}

}  // namespace quorvo
