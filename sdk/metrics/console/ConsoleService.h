#pragma once

#include <functional>
#include <vector>

#include "platform/base/Error.h"

namespace quorvo {

class ConsoleService {
 public:
  using Items = std::vector<platform::UserInfoValue>;

  virtual ~ConsoleService() = default;

  virtual void print(const Items& items) = 0;
};

/// Hands the items to its function, if it has one.
class DefaultConsoleService final : public ConsoleService {
 public:
  explicit DefaultConsoleService(std::function<void(const Items&)> print = nullptr)
      : print_(std::move(print)) {}

  void print(const Items& items) override {
    if (print_) print_(items);
  }

 private:
  std::function<void(const Items&)> print_;
};

}  // namespace quorvo
