#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Data.h"

namespace quorvo::platform {

class BusValue;
using BusValues = std::vector<BusValue>;

/// A value of any bus type, with its signature.
/// An accessor throws `BusError::invalidArgs` when the value is not of its kind.
class BusValue {
 public:
  /// Every integer type is held as `std::int64_t`, `ay` as `Data`, any other container as its elements.
  using Content = std::variant<bool, std::int64_t, double, std::string, Data, BusValues>;

  BusValue(std::string signature, Content content)
      : signature_(std::move(signature)), content_(std::move(content)) {}

  static BusValue boolean(bool value) { return {"b", value}; }
  static BusValue uint32(std::uint32_t value) { return {"u", std::int64_t{value}}; }
  static BusValue int64(std::int64_t value) { return {"x", value}; }
  static BusValue string(std::string text) { return {"s", std::move(text)}; }
  static BusValue objectPath(std::string path) { return {"o", std::move(path)}; }
  static BusValue bytes(Data bytes) { return {"ay", std::move(bytes)}; }
  static BusValue variant(BusValue value);
  static BusValue structure(BusValues fields);
  static BusValue array(std::string_view elementSignature, BusValues elements);
  /// `as`
  static BusValue strings(const std::vector<std::string>& texts);
  /// `a{ss}`
  static BusValue stringDictionary(const std::map<std::string, std::string>& entries);
  /// `a{sv}`; each value is put in a variant.
  static BusValue dictionary(std::vector<std::pair<std::string, BusValue>> entries);

  const std::string& signature() const { return signature_; }

  bool asBoolean() const;
  std::int64_t asInteger() const;
  double asDouble() const;
  /// Of a string, an object path or a signature.
  const std::string& asString() const;
  const Data& asBytes() const;
  /// Of an array of strings or object paths.
  std::vector<std::string> asStrings() const;
  /// An array's elements, a structure's fields, an entry's key and value, or a variant's one value.
  const BusValues& elements() const;

  /// What a variant holds; any other value is itself.
  const BusValue& unwrapped() const;
  /// The unwrapped value under a key of a dictionary, or null.
  const BusValue* find(std::string_view key) const;

  bool operator==(const BusValue&) const = default;

 private:
  template <class T>
  const T& as() const;

  std::string signature_;
  Content content_;
};

/// The signatures of the values, joined.
std::string signatureOf(const BusValues& values);

}  // namespace quorvo::platform
