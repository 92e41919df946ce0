#pragma once

#include <any>

#include "platform/json/Value.h"

namespace quorvo {

/// A value whose kind is known only at run time: how callers give and get free-form JSON, such as a schema.
///
///     Sendable::Dictionary schema = {{"type", "string"}, {"enum", Sendable::Array{"a", nullptr}}};
///
/// Null is a value only inside an array. A `std::any` stands for every kind that JSON cannot carry. Integers
/// are signed: an unsigned one or a character is held like a `std::any`, so that converting it fails with its
/// name.
class Sendable {
  template <class T>
  static constexpr bool isSignedNumber =
      std::signed_integral<T> && !std::same_as<T, char> && !std::same_as<T, wchar_t>;

 public:
  using Array = std::vector<Sendable>;
  using Dictionary = std::map<std::string, Sendable, std::less<>>;

  Sendable() = default;
  Sendable(std::nullptr_t) {}
  template <std::same_as<bool> Boolean>
  Sendable(Boolean value) : storage_(value) {}
  template <std::integral Integer>
    requires isSignedNumber<Integer>
  Sendable(Integer value) : storage_(std::int64_t{value}) {}
  /// Refused when converted, since a double would lose the digits of a large one.
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !isSignedNumber<Integer>)
  Sendable(Integer value) : storage_(Opaque{value}) {}
  /// A float is widened.
  Sendable(double value) : storage_(value) {}
  Sendable(const char* value) : storage_(std::string(value)) {}
  Sendable(std::string value) : storage_(std::move(value)) {}
  Sendable(Array value) : storage_(std::move(value)) {}
  Sendable(Dictionary value) : storage_(std::move(value)) {}
  template <std::same_as<std::any> Any>
  Sendable(Any value) : storage_(Opaque{std::move(value)}) {}

  bool isNull() const { return as<std::nullptr_t>() != nullptr; }

  /// The payload if it has that type, else null.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&storage_);
  }

  /// An object's null members are left out, at every depth. Kept whole, so its tree is claimed from the
  /// document's budget first.
  static Sendable decode(const json::Decoder& in);
  /// Fails as `CodableSendableJSON::fromSendable` does.
  void encode(json::Encoder& out) const;

 private:
  friend class CodableSendableJSON;

  struct Opaque {
    std::any value;
  };

  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Dictionary, Opaque> storage_;
};

/// A JSON value that converts from and to dynamic values. It keeps every null.
class CodableSendableJSON : public json::Value {
 public:
  using Value::Value;
  CodableSendableJSON(json::Value value) : Value(std::move(value)) {}

  /// Throws an `EncodingError` for a kind that JSON cannot carry, and for a null outside an array.
  static CodableSendableJSON fromSendable(const Sendable& value);
  static CodableSendableJSON fromDictionary(const Sendable::Dictionary& dictionary);

  /// Nothing for null. An object's null members are left out; an array's keep their places.
  std::optional<Sendable> toSendable() const;
  /// Throws a `DecodingError` unless this is an object.
  Sendable::Dictionary toDictionary() const;
  /// Throws a `DecodingError` unless this is an array.
  Sendable::Array toArray() const;

  static CodableSendableJSON decode(const json::Decoder& in) { return Value::decode(in); }
};

/// Read as `toDictionary` gives it, with that error for what is no object.
template <>
struct platform::json::Coder<Sendable::Dictionary> {
  static void read(const Decoder& in, Sendable::Dictionary& dictionary);
  static void write(Encoder& out, const Sendable::Dictionary& dictionary);
};

}  // namespace quorvo
