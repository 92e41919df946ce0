#pragma once

#include "platform/base/Error.h"
#include "platform/bus/BusValue.h"

namespace quorvo::platform {

/// A dictionary inside a reply, of which only texts are of use. A value of another type is an empty entry.
using XPCTextTable = std::map<std::string, std::optional<std::string>, std::less<>>;

/// The values of a reply; it only points to them. A missing key is an absent value, or false.
/// A key of another type throws, which the connection reports as a transport error.
class XPCDictionary {
 public:
  explicit XPCDictionary(const BusValue& entries) : entries_(entries) {}

  bool boolean(std::string_view key) const;
  std::optional<std::int64_t> integer(std::string_view key) const;
  std::optional<std::string> string(std::string_view key) const;
  std::optional<XPCTextTable> table(std::string_view key) const;
  std::optional<AnyError> error(std::string_view key) const;

 private:
  const BusValue* find(std::string_view key, std::string_view signature) const;

  const BusValue& entries_;
};

}  // namespace quorvo::platform
