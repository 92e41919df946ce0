#pragma once

#include <concepts>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/Data.h"
#include "platform/base/Date.h"
#include "platform/base/URL.h"
#include "platform/json/Fields.h"

namespace quorvo::platform::json {

namespace detail {

template <class Record>
bool onlyReads(Fields<Record> table) {
  for (const Field<Record>& field : table)
    if (field.write) return false;
  return table.size() > 0;
}

/// A lone type tag does not count: that is a record without fields, which any object is.
template <class Record>
bool onlyWrites(Fields<Record> table) {
  bool hasField = false;
  for (const Field<Record>& field : table) {
    if (field.read) return false;
    hasField |= field.isEncodeOnly;
  }
  return hasField;
}

}  // namespace detail

/// A type of ours has a `codingKeys` table (see Fields.h). One with a rule of its own has
/// `static T decode(const json::Decoder&)` or `void encode(json::Encoder&) const`, which go first.
/// A table that goes one way only fails in the other, where it would give an empty object or a blank record.
template <class T>
struct Coder {
  static void read(const Decoder& in, T& value) {
    if constexpr (requires { T::decode(in); })
      value = T::decode(in);
    else if (detail::onlyWrites(T::codingKeys))
      in.failCorrupted("This type is only ever encoded.");
    else
      readFields(in, value, T::codingKeys);
  }
  static void write(Encoder& out, const T& value) {
    if constexpr (requires { value.encode(out); })
      value.encode(out);
    else if (detail::onlyReads(T::codingKeys))
      out.fail("This type is only ever decoded.");
    else
      writeFields(out, value, T::codingKeys);
  }
};

/// Throws a `DecodingError`; there is never a partial value.
template <class T>
T decode(std::string_view text, Options options = {}) {
  return Document(text, options).root().as<T>();
}

/// Throws an `EncodingError`.
template <class T>
std::string encode(const T& value, Options options = {}) {
  Encoder out(options);
  out.write(value);
  return std::move(out).finish();
}

template <>
struct Coder<bool> {
  static void read(const Decoder& in, bool& value) { value = in.boolean(); }
  static void write(Encoder& out, bool value) { out.boolean(value); }
};

template <std::integral T>
struct Coder<T> {
  static void read(const Decoder& in, T& value) {
    std::int64_t wide = in.integer();
    if (!std::in_range<T>(wide)) in.failCorrupted("The number " + std::to_string(wide) + " is out of range.");
    value = static_cast<T>(wide);
  }
  static void write(Encoder& out, T value) { out.integer(value); }
};

template <>
struct Coder<double> {
  static void read(const Decoder& in, double& value) { value = in.number(); }
  static void write(Encoder& out, double value) { out.number(value); }
};

template <>
struct Coder<std::string> {
  static void read(const Decoder& in, std::string& value) { value = std::string(in.string()); }
  static void write(Encoder& out, std::string_view value) { out.string(value); }
};

template <>
struct Coder<std::string_view> : Coder<std::string> {};

template <std::size_t size>
struct Coder<char[size]> : Coder<std::string> {};

template <>
struct Coder<Data> {
  static void read(const Decoder& in, Data& value);
  static void write(Encoder& out, const Data& value);
};

template <>
struct Coder<Date> {
  static void read(const Decoder& in, Date& value);
  static void write(Encoder& out, Date value);
};

template <>
struct Coder<URL> {
  static void read(const Decoder& in, URL& value);
  static void write(Encoder& out, const URL& value) { out.string(value.absoluteString()); }
};

template <class T>
struct Coder<std::optional<T>> {
  static void read(const Decoder& in, std::optional<T>& value) {
    if (in.isNull())
      value.reset();
    else
      Coder<T>::read(in, value.emplace());
  }
  static void write(Encoder& out, const std::optional<T>& value) { value ? out.write(*value) : out.null(); }
};

template <class T>
struct Coder<std::vector<T>> {
  /// An element may cost many times its text, as an empty object does that is read into a struct of many
  /// fields, so the elements are claimed from the document's budget.
  static void read(const Decoder& in, std::vector<T>& values) {
    auto elements = in.elements();
    in.claim(elements.size() * sizeof(T));
    values.clear();
    // Bounded, so that a long list of tiny wrong elements cannot claim memory by its length alone.
    values.reserve(std::min<std::size_t>(elements.size(), 4096));
    for (const Decoder& element : elements) Coder<T>::read(element, values.emplace_back());
  }
  static void write(Encoder& out, const std::vector<T>& values) { out.array(values); }
};

/// A map's nodes cost a few times its text, so its tree is claimed from the document's budget.
template <class T, class Order>
struct Coder<std::map<std::string, T, Order>> {
  static void read(const Decoder& in, std::map<std::string, T, Order>& map) {
    in.claimTree();
    map.clear();
    for (const auto& [name, value] : in.members())
      if (auto [entry, isNew] = map.try_emplace(std::string(name)); isNew)
        Coder<T>::read(value, entry->second);
  }
  static void write(Encoder& out, const std::map<std::string, T, Order>& map) {
    out.object([&] {
      for (const auto& [name, value] : map) out.entry(name, value);
    });
  }
};

}  // namespace quorvo::platform::json
