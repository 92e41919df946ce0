#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Date.h"
#include "platform/json/Value.h"

namespace quorvo::platform {

/// The settings of one domain, kept as a JSON object in a file that any number of processes may share.
/// A date is stored as `{"$date": <seconds since 1970>}`.
///
/// Nothing fails: a change that cannot be stored is kept in this object, and goes out with the next one.
/// A file that cannot be read counts as empty, and is set aside before the first change.
/// Callable from any thread.
class UserDefaults {
 public:
  /// The host's own domain: its bundle identifier, else the executable's name.
  static std::shared_ptr<UserDefaults> standard();
  /// Null for a name that is no safe file name, or a user without a folder for preferences.
  static std::shared_ptr<UserDefaults> suite(std::string_view name);

  /// With an empty path, nothing is stored. `patience` bounds the wait for another process's change.
  explicit UserDefaults(std::filesystem::path file, Seconds patience = Seconds(5));

  std::optional<json::Value> object(std::string_view key) const;
  /// Nothing for a value of another kind.
  std::optional<std::string> string(std::string_view key) const;
  std::optional<Date> date(std::string_view key) const;
  /// A number, a Boolean or a text that spells one; else 0.
  std::int64_t integer(std::string_view key) const;
  /// Whether the value is true, a number other than 0, or a text that spells either; "YES" counts too.
  bool boolean(std::string_view key) const;

  /// The value is in the file when the call returns. One that is already there costs no write.
  void set(std::string key, json::Value value);
  void setDate(std::string key, Date date);
  void removeObject(std::string key);

 private:
  /// Null removes a key.
  using Changes = json::Value::Object;

  /// Nothing for a file that is there but unreadable. Throws when the system cannot tell just now.
  std::optional<json::Value::Object> load() const;
  void store(const Changes& changes, Seconds patience) const;
  void setAside() const;
  std::filesystem::path sibling(std::string_view suffix) const;

  const std::filesystem::path file_;
  const Seconds patience_;
  mutable std::mutex mutex_;
  Changes unsaved_;
};

}  // namespace quorvo::platform
