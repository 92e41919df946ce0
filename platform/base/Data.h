#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quorvo::platform {

/// Immutable bytes. Copies share them, so a request that carries a large file is cheap to pass by value.
class Data {
 public:
  Data() = default;
  explicit Data(std::string bytes) : bytes_(std::make_shared<const std::string>(std::move(bytes))) {}

  std::string_view view() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(""); }
  std::size_t size() const { return view().size(); }
  bool empty() const { return size() == 0; }

  bool operator==(const Data& other) const { return view() == other.view(); }
  std::size_t hashValue() const { return std::hash<std::string_view>()(view()); }

 private:
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace quorvo::platform

namespace quorvo {
using platform::Data;
}
