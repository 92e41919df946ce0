#include "platform/bus/BusValue.h"

#include "platform/bus/BusError.h"

namespace quorvo::platform {
namespace {

/// Unlike a braced list, it moves its elements.
template <class... Values>
BusValues listOf(Values... values) {
  BusValues list;
  list.reserve(sizeof...(values));
  (list.push_back(std::move(values)), ...);
  return list;
}

BusError unexpectedType(const std::string& signature) {
  return {BusError::invalidArgs, "A value has the unexpected type " + signature + "."};
}

}  // namespace

BusValue BusValue::variant(BusValue value) { return {"v", listOf(std::move(value))}; }

BusValue BusValue::structure(BusValues fields) {
  std::string signature = "(" + signatureOf(fields) + ")";
  return {std::move(signature), std::move(fields)};
}

BusValue BusValue::array(std::string_view elementSignature, BusValues elements) {
  return {std::string("a").append(elementSignature), std::move(elements)};
}

BusValue BusValue::strings(const std::vector<std::string>& texts) {
  BusValues elements;
  for (const std::string& text : texts) elements.push_back(string(text));
  return array("s", std::move(elements));
}

BusValue BusValue::stringDictionary(const std::map<std::string, std::string>& entries) {
  BusValues elements;
  for (const auto& [key, text] : entries) elements.emplace_back("{ss}", listOf(string(key), string(text)));
  return array("{ss}", std::move(elements));
}

BusValue BusValue::dictionary(std::vector<std::pair<std::string, BusValue>> entries) {
  BusValues elements;
  for (auto& [key, value] : entries)
    elements.emplace_back("{sv}", listOf(string(std::move(key)), variant(std::move(value))));
  return array("{sv}", std::move(elements));
}

template <class T>
const T& BusValue::as() const {
  if (const T* content = std::get_if<T>(&content_)) return *content;
  throw unexpectedType(signature_);
}

bool BusValue::asBoolean() const { return as<bool>(); }
std::int64_t BusValue::asInteger() const { return as<std::int64_t>(); }
double BusValue::asDouble() const { return as<double>(); }
const std::string& BusValue::asString() const { return as<std::string>(); }
const Data& BusValue::asBytes() const { return as<Data>(); }
const BusValues& BusValue::elements() const { return as<BusValues>(); }

std::vector<std::string> BusValue::asStrings() const {
  std::vector<std::string> texts;
  texts.reserve(elements().size());
  for (const BusValue& element : elements()) texts.push_back(element.asString());
  return texts;
}

const BusValue& BusValue::unwrapped() const { return signature_ == "v" ? elements().at(0) : *this; }

const BusValue* BusValue::find(std::string_view key) const {
  if (!signature_.starts_with("a{")) throw unexpectedType(signature_);
  for (const BusValue& entry : elements())
    if (entry.elements().at(0).asString() == key) return &entry.elements().at(1).unwrapped();
  return nullptr;
}

std::string signatureOf(const BusValues& values) {
  std::string signature;
  for (const BusValue& value : values) signature += value.signature();
  return signature;
}

}  // namespace quorvo::platform
