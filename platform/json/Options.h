#pragma once

#include <string>
#include <string_view>

#include "platform/base/Limits.h"

namespace quorvo::platform::json {

/// The conventions of one document. The default is the plain form. Bytes are always Base64 text.
struct Options {
  enum class Keys {
    asDeclared,
    snakeCase,  ///< Written in snake case, and matched after both sides are turned into camel case.
  };
  enum class Epoch { year2001, year1970 };

  /// Applies to the keys of records, never to those of maps.
  Keys keys = Keys::asDeclared;
  /// Dates are numbers of seconds since this year began.
  Epoch epoch = Epoch::year2001;
  /// Past this, a document is refused for its size; see `platform/base/Limits.h`.
  std::size_t mostStructureBytes = json::mostStructureBytes;

  constexpr double epochSince1970() const { return epoch == Epoch::year2001 ? 978'307'200 : 0; }
};

/// The key of a record's member. It is a literal that needs no escapes.
struct Key {
  consteval Key(const char* literal) : name(literal) {
    for (char letter : name) hasCapitals |= letter >= 'A' && letter <= 'Z';
  }

  std::string_view name;
  bool hasCapitals = false;
};

std::string snakeCased(std::string_view name);
std::string camelCased(std::string_view key);

}  // namespace quorvo::platform::json

namespace quorvo {
namespace json = platform::json;
}
