#pragma once

#include <variant>

#include "platform/json/Coding.h"

namespace quorvo::platform::json {

/// Any JSON value. A default-constructed one is null.
class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::map<std::string, Value, std::less<>>;

  Value() = default;
  Value(std::nullptr_t) {}
  template <std::same_as<bool> Boolean>
  Value(Boolean value) : storage_(value) {}
  template <std::signed_integral Integer>
  Value(Integer value) : storage_(std::int64_t{value}) {}
  Value(double value) : storage_(value) {}
  Value(const char* value) : storage_(std::string(value)) {}
  Value(std::string value) : storage_(std::move(value)) {}
  Value(Array value) : storage_(std::move(value)) {}
  Value(Object value) : storage_(std::move(value)) {}

  bool isNull() const { return as<std::nullptr_t>() != nullptr; }

  /// The payload if it has that type, else null.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&storage_);
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

  /// An integer and a double are never equal.
  bool operator==(const Value& other) const;

  /// Kept whole, so its tree is claimed from the document's budget first.
  static Value decode(const Decoder& in);
  void encode(Encoder& out) const;

 private:
  friend struct Coder<Object>;
  static Value treeOf(const Decoder& in);
  static Object membersOf(const Decoder& in);

  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> storage_;
};

/// An object of any values, kept whole as `Value::decode` keeps one.
template <>
struct Coder<Value::Object> {
  static void read(const Decoder& in, Value::Object& object);
  static void write(Encoder& out, const Value::Object& object) {
    out.object([&] {
      for (const auto& [name, value] : object) out.entry(name, value);
    });
  }
};

}  // namespace quorvo::platform::json
