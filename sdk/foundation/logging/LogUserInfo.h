#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/base/Error.h"

namespace quorvo {

/// The logger's own keys. They are no texts, so none of a caller's can collide with them.
enum class UserInfoKeys { category, subcategory };

/// What travels with a log line besides its text. Immutable; copies share the entries.
class LogUserInfo {
 public:
  using Key = std::variant<UserInfoKeys, std::string, std::int64_t>;
  using Entries = std::map<Key, platform::UserInfoValue>;

  LogUserInfo() = default;
  LogUserInfo(std::initializer_list<Entries::value_type> entries) : LogUserInfo(Entries(entries)) {}

  bool empty() const { return !entries_; }

  /// Null when there is none.
  const platform::UserInfoValue* find(const Key& key) const;

  /// Null when the entry is missing or no text. Every destination asks, so this needs no search.
  const std::string* category() const { return category_; }
  const std::string* subcategory() const { return subcategory_; }

  /// These entries, and those of `other` whose keys are still free.
  LogUserInfo merging(const LogUserInfo& other) const;

 private:
  explicit LogUserInfo(Entries entries);

  std::shared_ptr<const Entries> entries_;
  const std::string* category_ = nullptr;
  const std::string* subcategory_ = nullptr;
};

}  // namespace quorvo
