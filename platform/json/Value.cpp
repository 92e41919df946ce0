/*
 * Builds trees of values from a decoder and writes them back. Reading enters through Value::decode
 * or the object coder's read, each of which claims the whole tree once; treeOf and membersOf then
 * call each other down the nesting without claiming again.
 */
#include "platform/json/Value.h"

#include "platform/base/Overloaded.h"

namespace quorvo::platform::json {

bool Value::operator==(const Value& other) const { return storage_ == other.storage_; }

Value Value::decode(const Decoder& in) {
  in.claimTree();
  return treeOf(in);
}

Value Value::treeOf(const Decoder& in) {
  switch (in.kind()) {
    case Decoder::Kind::null: return nullptr;
    case Decoder::Kind::boolean: return in.boolean();
    case Decoder::Kind::integer: return in.integer();
    case Decoder::Kind::number: return in.number();
    case Decoder::Kind::string: return std::string(in.string());
    case Decoder::Kind::array: {
      auto elements = in.elements();
      Array array;
      array.reserve(elements.size());
      for (const Decoder& element : elements) array.push_back(treeOf(element));
      return array;
    }
    case Decoder::Kind::object: return membersOf(in);
  }
  in.failCorrupted("Invalid JSON value");
}

/// The first of members that share a name is kept.
Value::Object Value::membersOf(const Decoder& in) {
  Object object;
  // The entry starts as null and is filled only if the name is new: {"a":1,"a":2} keeps 1, and no
  // tree is built for the 2.
  for (const auto& [name, value] : in.members())
    if (auto [entry, isNew] = object.try_emplace(std::string(name)); isNew) entry->second = treeOf(value);
  return object;
}

void Coder<Value::Object>::read(const Decoder& in, Value::Object& object) {
  in.claimTree();
  object = Value::membersOf(in);
}

void Value::encode(Encoder& out) const {
  // Null has its own call; every other payload goes through write.
  visit(Overloaded{[&](std::nullptr_t) { out.null(); }, [&](const auto& payload) { out.write(payload); }});
}

}  // namespace quorvo::platform::json
