#include "platform/system/UserDefaults.h"

#include <cerrno>
#include <charconv>
#include <cmath>

#include "platform/base/Limits.h"
#include "platform/base/Overloaded.h"
#include "platform/base/Text.h"
#include "platform/system/Bundle.h"
#include "platform/system/FileManager.h"
#include "platform/system/ProcessInfo.h"

namespace quorvo::platform {
namespace {

using Object = json::Value::Object;

constexpr char dateKey[] = "$date";

std::optional<json::Value> member(const Object& object, std::string_view key) {
  auto found = object.find(key);
  if (found == object.end() || found->second.isNull()) return std::nullopt;
  return found->second;
}

template <class T>
std::optional<T> payload(const std::optional<json::Value>& value) {
  const T* found = value ? value->as<T>() : nullptr;
  return found ? std::optional(*found) : std::nullopt;
}

double numberReading(const json::Value& value) {
  return value.visit(Overloaded{
      [](const std::string& text) {
        std::string word = lowercasedASCII(text);
        double number = word == "yes" || word == "true";
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
      },
      []<class T>(const T& other) {
        if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(other);
        return 0.0;
      },
  });
}

/// A lock file of ours; a link in its place is replaced by one.
FileHandle lockFile(const std::filesystem::path& path) {
  try {
    return FileHandle::creating(path);
  } catch (const Error& error) {
    if (error.errorCode() != ELOOP) throw;
  }
  FileManager::removeItem(path);
  return FileHandle::creating(path);
}

FileHandle lock(const std::filesystem::path& path, Seconds patience) {
  FileHandle handle = lockFile(path);
  if (!handle.lock(patience)) throw Error::posix(ETIMEDOUT, "Cannot lock the user defaults");
  return handle;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  auto defaults = suite(Bundle::main().bundleIdentifier().value_or(ProcessInfo::executablePath().filename()));
  return defaults ? defaults : std::make_shared<UserDefaults>("");
}

std::shared_ptr<UserDefaults> UserDefaults::suite(std::string_view name) {
  auto folder = FileManager::directory(SearchPathDirectory::preferences);
  if (!folder || !FileManager::isSafeComponent(name)) return nullptr;
  return std::make_shared<UserDefaults>((*folder / name).concat(".json"));
}

UserDefaults::UserDefaults(std::filesystem::path file, Seconds patience)
    : file_(std::move(file)), patience_(patience) {}

std::optional<json::Value> UserDefaults::object(std::string_view key) const try {
  std::lock_guard guard(mutex_);
  return unsaved_.contains(key) ? member(unsaved_, key) : member(load().value_or(Object()), key);
} catch (const Error&) {
  return std::nullopt;
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
  return payload<std::string>(object(key));
}

std::optional<Date> UserDefaults::date(std::string_view key) const {
  auto seconds = member(payload<Object>(object(key)).value_or(Object()), dateKey);
  return seconds.transform(numberReading).transform(dateSince1970);
}

std::int64_t UserDefaults::integer(std::string_view key) const {
  auto value = object(key);
  if (auto exact = payload<std::int64_t>(value)) return *exact;
  double number = numberReading(value.value_or(0));
  return std::abs(number) < 0x1p63 ? static_cast<std::int64_t>(number) : 0;
}

bool UserDefaults::boolean(std::string_view key) const { return numberReading(object(key).value_or(0)) != 0; }

void UserDefaults::set(std::string key, json::Value value) {
  if (object(key).value_or(nullptr) == value) return;
  std::lock_guard guard(mutex_);
  // After one failure, a holder that never lets go must not cost every change its full wait.
  Seconds patience = unsaved_.empty() ? patience_ : Seconds(0);
  unsaved_.insert_or_assign(std::move(key), std::move(value));
  if (file_.empty()) return;
  try {
    store(unsaved_, patience);
    unsaved_.clear();
  } catch (const Error&) {
    // The changes stay in `unsaved_`.
  }
}

void UserDefaults::setDate(std::string key, Date date) {
  set(std::move(key), Object{{dateKey, secondsSince1970(date)}});
}

void UserDefaults::removeObject(std::string key) { set(std::move(key), nullptr); }

std::optional<Object> UserDefaults::load() const try {
  if (!FileManager::fileExists(file_)) return Object();
  auto bytes = FileManager::contentsOfRegularFile(file_, mostUserDefaultsFileBytes);
  if (!bytes) return std::nullopt;
  return json::decode<Object>(*bytes, {.mostStructureBytes = mostUserDefaultsStructureBytes});
} catch (const json::DecodingError&) {
  return std::nullopt;
} catch (const Error& error) {
  if (error.errorCode() == EACCES || error.errorCode() == EISDIR) return std::nullopt;
  throw;
}

void UserDefaults::store(const Changes& changes, Seconds patience) const {
  FileManager::createDirectory(file_.parent_path());
  FileHandle turn = lock(sibling(".lock"), patience);

  std::optional<Object> stored = load();
  if (!stored) setAside();
  Object values = std::move(stored).value_or(Object());
  for (const auto& [key, value] : changes) {
    if (value.isNull())
      values.erase(key);
    else
      values.insert_or_assign(key, value);
  }

  // Readers take no lock, and a writer may be killed: the file is only ever replaced by a whole one.
  std::filesystem::path draftPath = sibling(".new");
  FileManager::removeItem(draftPath);
  FileHandle draft = FileHandle::creating(draftPath);
  draft.write(json::encode(values));
  draft.synchronize();
  FileManager::moveItem(draftPath, file_);
}

void UserDefaults::setAside() const {
  std::filesystem::path place = sibling(".unreadable");
  for (int number = 2; FileManager::fileExists(place); ++number)
    place = sibling(".unreadable-" + std::to_string(number));
  FileManager::moveItem(file_, place);
}

std::filesystem::path UserDefaults::sibling(std::string_view suffix) const {
  return std::filesystem::path(file_).concat(suffix);
}

}  // namespace quorvo::platform
