/*
 * Keeps header fields in a plain vector that is searched linearly, with every lookup and change
 * going through the same case-blind `indexOf`.
 */
#include "platform/http/HTTPHeaders.h"

#include <algorithm>

namespace quorvo::platform {

HTTPHeaders::HTTPHeaders(std::initializer_list<Field> fields) {
  // Repeated names are joined: `Accept: a` and then `accept: b` give one field, `Accept: a, b`,
  // spelt as it first came.
  for (const auto& [name, value] : fields) add(name, value);
}

std::optional<std::string> HTTPHeaders::value(std::string_view name) const {
  std::size_t index = indexOf(name);
  return index < fields_.size() ? std::optional(fields_[index].value) : std::nullopt;
}

void HTTPHeaders::set(std::string_view name, std::string value) {
  if (std::size_t index = indexOf(name); index < fields_.size())
    fields_[index].value = std::move(value);
  else
    fields_.push_back({std::string(name), std::move(value)});
}

void HTTPHeaders::add(std::string_view name, std::string_view value) {
  if (std::size_t index = indexOf(name); index < fields_.size())
    fields_[index].value.append(", ").append(value);
  else
    fields_.push_back({std::string(name), std::string(value)});
}

void HTTPHeaders::remove(std::string_view name) {
  // Erasing shifts the later fields down, which keeps their order; an unknown name must not get
  // here, as `end()` cannot be erased.
  if (std::size_t index = indexOf(name); index < fields_.size())
    fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t HTTPHeaders::indexOf(std::string_view name) const {
  // Folds only ASCII letters, so the host's locale cannot change which names match.
  auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  auto isNamed = [&](const Field& field) { return std::ranges::equal(field.name, name, {}, folded, folded); };
  return std::ranges::find_if(fields_, isNamed) - fields_.begin();
}

}  // namespace quorvo::platform
