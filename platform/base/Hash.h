#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvo::platform {

/// A type joins `std::hash` by having a `hashValue()`.
template <class T>
concept HasHashValue = requires(const T& value) { value.hashValue(); };

/// One hash of several values; lists and optionals count by their elements.
class Hasher {
 public:
  template <class... Values>
  static std::size_t of(const Values&... values) {
    Hasher hasher;
    (hasher.add(values), ...);
    return hasher.state_;
  }

 private:
  template <class T>
  void add(const T& value) {
    state_ = (state_ ^ std::hash<T>()(value)) * 0x100000001b3;
  }
  template <class T>
  void add(const std::optional<T>& value) {
    add(value.has_value());
    if (value) add(*value);
  }
  template <class T>
  void add(const std::vector<T>& values) {
    for (const T& value : values) add(value);
  }

  std::size_t state_ = 0xcbf29ce484222325;
};

}  // namespace quorvo::platform

template <quorvo::platform::HasHashValue T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const { return value.hashValue(); }
};
