#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "ai/connector/token/VendorTokenSecureStorageProtocol.h"
#include "ai/model/AIConfiguration.h"

namespace quorvo::test {

/// Counts the calls that come to it, and blocks those that it is told to.
class Gate {
 public:
  /// The next call waits for `release`; later ones pass.
  void holdNext() { held_ = arrivals_ + 1; }
  void release() {
    held_ = 0;
    held_.notify_all();
  }

  /// Gives the call's number, from 1.
  int pass() {
    const int number = ++arrivals_;
    held_.wait(number);
    return number;
  }

  int arrivals() const { return arrivals_; }

 private:
  std::atomic<int> arrivals_ = 0;
  std::atomic<int> held_ = 0;
};

/// A secure store in memory. A read comes to its gate after reading, a change before changing.
class MemorySecureStorage final : public VendorTokenSecureStorageProtocol {
 public:
  std::optional<Data> data(const std::string& key) override {
    std::optional<Data> found = peek(key);
    reads.pass();
    return found;
  }
  void setData(const Data& data, const std::string& key) override { change(writes, key, data); }
  void removeData(const std::string& key) override { change(removals, key, std::nullopt); }

  std::optional<Data> peek(const std::string& key) {
    std::lock_guard lock(mutex_);
    return items_[key];
  }

  Gate reads;
  Gate writes;
  Gate removals;

 private:
  void change(Gate& gate, const std::string& key, std::optional<Data> data) {
    gate.pass();
    std::lock_guard lock(mutex_);
    items_[key] = std::move(data);
  }

  std::mutex mutex_;
  std::map<std::string, std::optional<Data>> items_;
};

/// Gives the codes "code-1-for-<client>", "code-2-for-<client>" and so on.
struct CountingCodeProvider final : AuthorizationCodeProviderProtocol {
  Task<std::string> fetchAuthorizationCode(std::string clientID) override {
    const int number = requests.pass();
    if (refuses) throw platform::Error("agent", 7);
    co_return "code-" + std::to_string(number) + "-for-" + clientID;
  }

  Gate requests;
  std::atomic<bool> refuses = false;
};

}  // namespace quorvo::test
