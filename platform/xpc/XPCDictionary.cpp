#include "platform/xpc/XPCDictionary.h"

#include <fmt/format.h>

#include "platform/bus/BusError.h"

namespace quorvo::platform {

const BusValue* XPCDictionary::find(std::string_view key, std::string_view signature) const {
  const BusValue* value = entries_.find(key);
  if (value && value->signature() != signature)
    throw BusError(BusError::invalidArgs,
                   fmt::format("Expected the type '{}' under the key '{}', but got '{}'.", signature, key,
                               value->signature()));
  return value;
}

bool XPCDictionary::boolean(std::string_view key) const {
  const BusValue* value = find(key, "b");
  return value && value->asBoolean();
}

std::optional<std::int64_t> XPCDictionary::integer(std::string_view key) const {
  const BusValue* value = find(key, "x");
  return value ? std::optional(value->asInteger()) : std::nullopt;
}

std::optional<std::string> XPCDictionary::string(std::string_view key) const {
  const BusValue* value = find(key, "s");
  return value ? std::optional(value->asString()) : std::nullopt;
}

std::optional<XPCTextTable> XPCDictionary::table(std::string_view key) const {
  const BusValue* dictionary = find(key, "a{sv}");
  if (!dictionary) return std::nullopt;
  XPCTextTable table;
  for (const BusValue& entry : dictionary->elements()) {
    const BusValue& value = entry.elements()[1].unwrapped();
    table.emplace(entry.elements()[0].asString(),
                  value.signature() == "s" ? std::optional(value.asString()) : std::nullopt);
  }
  return table;
}

std::optional<AnyError> XPCDictionary::error(std::string_view key) const {
  const BusValue* dictionary = find(key, "a{sv}");
  if (!dictionary) return std::nullopt;
  XPCDictionary fields(*dictionary);
  UserInfo userInfo;
  for (auto [field, userInfoKey] :
       {std::pair<const char*, const char*>{"description", NSLocalizedDescriptionKey},
        {"failureReason", NSLocalizedFailureReasonErrorKey},
        {"recoverySuggestion", NSLocalizedRecoverySuggestionErrorKey}})
    if (auto text = fields.string(field)) userInfo.emplace(userInfoKey, std::move(*text));
  if (auto underlying = fields.error("underlying")) userInfo.emplace(NSUnderlyingErrorKey, *underlying);
  return Error(fields.string("domain").value_or(""), fields.integer("code").value_or(0), std::move(userInfo));
}

}  // namespace quorvo::platform
