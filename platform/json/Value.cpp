#include "platform/json/Value.h"

#include "platform/base/Overloaded.h"

namespace quorvo::platform::json {

bool Value::operator==(const Value& other) const { return storage_ == other.storage_; }

Value Value::decode(const Decoder& in) {
  switch (in.kind()) {
    case Decoder::Kind::null: return nullptr;
    case Decoder::Kind::boolean: return in.boolean();
    case Decoder::Kind::integer: return in.integer();
    case Decoder::Kind::number: return in.number();
    case Decoder::Kind::string: return in.as<std::string>();
    case Decoder::Kind::array: return in.as<Array>();
    case Decoder::Kind::object: return in.as<Object>();
  }
  in.failCorrupted("Invalid JSON value");
}

void Value::encode(Encoder& out) const {
  visit(Overloaded{[&](std::nullptr_t) { out.null(); }, [&](const auto& payload) { out.write(payload); }});
}

}  // namespace quorvo::platform::json
