#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace quorvo::platform {

/// The start of a failing answer's body, which is read only to describe the failure. Once it holds
/// `mostBytes` it takes nothing more, and the transfer is to stop.
///
/// A value for one transfer, used from one thread at a time.
class FailureBody {
 public:
  explicit FailureBody(std::size_t mostBytes) : mostBytes_(mostBytes) {}

  /// Keeps what fits of `chunk`. False once the start is complete, when the transfer should stop.
  bool add(std::string_view chunk) {
    body_ += chunk.substr(0, mostBytes_ - body_.size());
    return body_.size() < mostBytes_;
  }

  /// What it has kept, which leaves it empty.
  std::string take() { return std::exchange(body_, {}); }

 private:
  std::size_t mostBytes_;
  std::string body_;
};

}  // namespace quorvo::platform
