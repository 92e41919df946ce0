/*
 * Converts free-form JSON between three forms: a document behind a decoder, a json::Value tree,
 * and the dynamic Sendable. Decoding a document goes straight to a Sendable through readTree and
 * readDictionary, which call each other at each nested object; a tree already in memory goes
 * through sendableOf and its two helpers instead. Both routes drop null members of objects and
 * keep null elements of arrays. Encoding first builds a complete CodableSendableJSON, so a value
 * that cannot be converted throws before the encoder is asked to write it.
 */
#include "ai/model/core/Sendable.h"

#include <fmt/core.h>

#include "platform/base/Overloaded.h"
#include "platform/base/TypeName.h"

namespace quorvo {
namespace {

using platform::Overloaded;

Sendable sendableOf(const json::Value& value);

Sendable::Array arrayOf(const json::Value::Array& elements) {
  Sendable::Array array;
  for (const json::Value& element : elements) array.push_back(sendableOf(element));
  return array;
}

Sendable::Dictionary dictionaryOf(const json::Value::Object& members) {
  Sendable::Dictionary dictionary;
  // The end hint makes insertion cheap while names arrive in ascending order; a wrong hint would
  // cost time, not correctness.
  for (const auto& [name, value] : members)
    if (!value.isNull()) dictionary.emplace_hint(dictionary.end(), name, sendableOf(value));
  return dictionary;
}

Sendable sendableOf(const json::Value& value) {
  // The generic lambda takes what the two exact overloads leave, null included, and picks the
  // Sendable constructor by the scalar's type. Without the first two, containers would land there
  // unconverted.
  return value.visit(Overloaded{
      [](const json::Value::Array& elements) -> Sendable { return arrayOf(elements); },
      [](const json::Value::Object& members) -> Sendable { return dictionaryOf(members); },
      [](const auto& scalar) -> Sendable { return scalar; },
  });
}

Sendable readTree(const json::Decoder& in);

/// Of members that share a name the first counts, even a null one; nulls are then left out.
Sendable::Dictionary readDictionary(const json::Decoder& in) {
  Sendable::Dictionary dictionary;
  bool hasNull = false;
  for (const auto& [name, value] : in.members()) {
    // The name is claimed with a null entry before its value is looked at, so a later duplicate
    // finds it taken and is skipped.
    if (auto [entry, isNew] = dictionary.try_emplace(std::string(name)); !isNew)
      continue;
    else if (value.isNull())
      hasNull = true;
    else
      entry->second = readTree(value);
  }
  // Nulls are erased only after the loop, because the entry must keep blocking its name until
  // then: {"a": null, "a": 1} gives an empty dictionary, not {"a": 1}.
  if (hasNull) std::erase_if(dictionary, [](const auto& entry) { return entry.second.isNull(); });
  return dictionary;
}

/// Straight from the document, without a tree of `json::Value` in between.
Sendable readTree(const json::Decoder& in) {
  switch (in.kind()) {
    case json::Decoder::Kind::null: return nullptr;
    case json::Decoder::Kind::boolean: return in.boolean();
    case json::Decoder::Kind::integer: return in.integer();
    case json::Decoder::Kind::number: return in.number();
    case json::Decoder::Kind::string: return std::string(in.string());
    case json::Decoder::Kind::array: {
      auto elements = in.elements();
      Sendable::Array array;
      array.reserve(elements.size());
      for (const json::Decoder& element : elements) array.push_back(readTree(element));
      return array;
    }
    case json::Decoder::Kind::object: return readDictionary(in);
  }
  // Reached only for a kind that no case handles, since every case returns.
  in.failCorrupted("Invalid JSON value");
}

// Words the error for a value of the wrong kind: expecting "object" but finding true gives
// "Expected .object, got bool(true)", and finding null gives "Expected .object, got null".
std::string unexpectedCase(std::string_view expected, const json::Value& value) {
  auto withPayload = [&](std::string_view name) { return fmt::format("{}({})", name, json::encode(value)); };
  std::string found = value.visit(Overloaded{
      [](std::nullptr_t) { return std::string("null"); },
      [](double number) { return fmt::format("number({})", number); },
      [&](bool) { return withPayload("bool"); },
      [&](std::int64_t) { return withPayload("integer"); },
      [&](const std::string&) { return withPayload("string"); },
      [&](const json::Value::Array&) { return withPayload("array"); },
      [&](const json::Value::Object&) { return withPayload("object"); },
  });
  return fmt::format("Expected .{}, got {}", expected, found);
}

// Being noreturn, it can end a lambda that promises a CodableSendableJSON without returning one.
[[noreturn]] void failToConvert(std::string_view typeName) {
  throw json::EncodingError("", fmt::format("Cannot convert {} to CodableSendableJSON element", typeName));
}

}  // namespace

Sendable Sendable::decode(const json::Decoder& in) {
  // One claim stands for the whole tree, so the recursive readers below this call make none of
  // their own.
  in.claimTree();
  return readTree(in);
}

void Sendable::encode(json::Encoder& out) const { out.write(CodableSendableJSON::fromSendable(*this)); }

CodableSendableJSON CodableSendableJSON::fromSendable(const Sendable& value) {
  return std::visit(Overloaded{
                        [](std::nullptr_t) -> CodableSendableJSON { failToConvert("nullptr_t"); },
                        [](const Sendable::Opaque& opaque) -> CodableSendableJSON {
                          // Names the type inside the any, not the Opaque wrapper; for an empty
                          // any that type is void.
                          failToConvert(platform::unqualifiedName(opaque.value.type()));
                        },
                        [](const Sendable::Array& elements) -> CodableSendableJSON {
                          Array array;
                          // Null elements are handled here because fromSendable throws on null:
                          // [1, null] converts, while {"a": null} fails in fromDictionary.
                          for (const Sendable& element : elements)
                            array.push_back(element.isNull() ? nullptr : fromSendable(element));
                          return array;
                        },
                        [](const Sendable::Dictionary& dictionary) { return fromDictionary(dictionary); },
                        [](const auto& scalar) -> CodableSendableJSON { return scalar; },
                    },
                    value.storage_);
}

CodableSendableJSON CodableSendableJSON::fromDictionary(const Sendable::Dictionary& dictionary) {
  Object object;
  for (const auto& [name, value] : dictionary) object.emplace_hint(object.end(), name, fromSendable(value));
  return object;
}

std::optional<Sendable> CodableSendableJSON::toSendable() const {
  // Only a null at the top becomes nullopt; [null] still yields an array holding one null.
  if (isNull()) return std::nullopt;
  return sendableOf(*this);
}

Sendable::Dictionary CodableSendableJSON::toDictionary() const {
  if (const auto* members = as<Object>()) return dictionaryOf(*members);
  throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "", unexpectedCase("object", *this));
}

Sendable::Array CodableSendableJSON::toArray() const {
  if (const auto* elements = as<Array>()) return arrayOf(*elements);
  throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "", unexpectedCase("array", *this));
}

void json::Coder<Sendable::Dictionary>::read(const Decoder& in, Sendable::Dictionary& dictionary) {
  // The kind is checked first because readDictionary goes through the members without checking.
  // The value is decoded as a tree only on this failing path, to show it in the message.
  if (in.kind() != Decoder::Kind::object) in.failCorrupted(unexpectedCase("object", Value::decode(in)));
  in.claimTree();
  // Replaces whatever the target held, and only once the whole object has been read.
  dictionary = readDictionary(in);
}

void json::Coder<Sendable::Dictionary>::write(Encoder& out, const Sendable::Dictionary& dictionary) {
  out.write(CodableSendableJSON::fromDictionary(dictionary));
}

}  // namespace quorvo
