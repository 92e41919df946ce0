#pragma once

#include "ai/model/core/Sendable.h"

namespace quorvo::QuorvoAIAPI {

/// A member of a union whose kind the library does not know. It goes out again as it came in.
template <class T>
struct UnsupportedObject {
  T type;
  /// The whole object, "type" included, without its null members.
  Sendable::Dictionary object;

  /// Never equal, not even to itself.
  bool operator==(const UnsupportedObject&) const { return false; }
  std::size_t hashValue() const { return std::hash<T>()(type); }

  static UnsupportedObject decode(const json::Decoder& in) {
    return {in.decode<T>("type"), in.as<Sendable::Dictionary>()};
  }

  void encode(json::Encoder& out) const {
    out.object([&] {
      for (const auto& [name, value] : object)
        if (name != "type") out.entry(name, value);
      out.member("type", type);
    });
  }
};

}  // namespace quorvo::QuorvoAIAPI
