/*
 * Makes a short label from a type's run-time name: it demangles the name, skips what stands in
 * angle brackets and starts afresh at each colon, so `a::Box<b::Item>` gives "Box".
 */
#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace quorvo::platform {

std::string unqualifiedName(const std::type_info& type) {
  // The demangler allocates with `malloc`. If it fails, the raw name is used below.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  std::string name;
  int depth = 0;
  for (char letter : std::string_view(demangled ? demangled.get() : type.name())) {
    if (letter == '<' || letter == '>') {
      depth += letter == '<' ? 1 : -1;
    } else if (depth == 0) {
      if (letter == ':')
        name.clear();
      else
        name += letter;
    }
  }
  return name;
}

}  // namespace quorvo::platform
