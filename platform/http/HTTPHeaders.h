#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvo::platform {

/// Header fields in the order in which they were first set: one value a name, whatever its case.
class HTTPHeaders {
 public:
  struct Field {
    std::string name;
    std::string value;

    bool operator==(const Field&) const = default;
  };

  HTTPHeaders() = default;
  HTTPHeaders(std::initializer_list<Field> fields);

  std::optional<std::string> value(std::string_view name) const;
  bool contains(std::string_view name) const { return indexOf(name) < fields_.size(); }

  /// Replaces the value that the field had.
  void set(std::string_view name, std::string value);
  /// Joins the value to the one that the field had, with a comma.
  void add(std::string_view name, std::string_view value);
  void remove(std::string_view name);

  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

  bool operator==(const HTTPHeaders&) const = default;

 private:
  /// The number of fields when there is none of that name.
  std::size_t indexOf(std::string_view name) const;

  std::vector<Field> fields_;
};

}  // namespace quorvo::platform
