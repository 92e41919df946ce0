#pragma once

#include <string>
#include <typeinfo>

namespace quorvo::platform {

/// A type's name without its scopes and template arguments, for labels and messages.
std::string unqualifiedName(const std::type_info& type);

}  // namespace quorvo::platform
