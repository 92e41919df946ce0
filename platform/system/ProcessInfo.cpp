#include "platform/system/ProcessInfo.h"

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utmpx.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/base/Text.h"

namespace quorvo::platform {
namespace {

/// The number that a text begins with, else 0.
std::int64_t leadingNumber(std::string_view text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::optional<std::string> accountField(char* passwd::* field) {
  std::string storage(16384, '\0');
  passwd account;
  passwd* found = nullptr;
  getpwuid_r(geteuid(), &account, storage.data(), storage.size(), &found);
  if (!found) return std::nullopt;
  return account.*field;
}

}  // namespace

std::int64_t ProcessInfo::processIdentifier() { return getpid(); }

std::filesystem::path ProcessInfo::executablePath() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

std::filesystem::path ProcessInfo::imagePath() {
  static const char anchor = 0;
  Dl_info symbol;
  link_map* image = nullptr;
  dladdr1(&anchor, &symbol, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP);
  // The loader keeps no name for the program itself.
  if (!image || !*image->l_name) return executablePath();
  std::error_code ignored;
  return std::filesystem::absolute(image->l_name, ignored);
}

std::optional<std::string> ProcessInfo::environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return value;
}

OperatingSystemVersion ProcessInfo::operatingSystemVersion() {
  utsname system{};
  uname(&system);
  std::string_view release = system.release;
  auto numbers = split(release.substr(0, release.find_first_not_of("0123456789.")), '.');
  numbers.resize(3);
  return {leadingNumber(numbers[0]), leadingNumber(numbers[1]), leadingNumber(numbers[2])};
}

std::optional<Date> ProcessInfo::bootTime() {
  constexpr std::string_view label = "btime ";
  std::ifstream statistics("/proc/stat");
  for (std::string line; std::getline(statistics, line);)
    if (line.starts_with(label)) return dateSince1970(leadingNumber(line.substr(label.size())));
  return std::nullopt;
}

std::optional<std::string> ProcessInfo::accountName() { return accountField(&passwd::pw_name); }

std::optional<std::string> ProcessInfo::homeDirectory() {
  if (auto home = environment("HOME")) return home;
  return accountField(&passwd::pw_dir);
}

std::vector<std::string> ProcessInfo::preferredLanguages() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = environment(variable);
    if (!value) continue;
    std::vector<std::string> languages;
    for (std::string_view name : split(*value, ':'))
      languages.emplace_back(name.substr(0, name.find_first_of(".@")));
    return languages;
  }
  return {};
}

// The C library's own reader keeps one position for the whole process, and uses the host's alarm signal.
std::optional<Date> ProcessInfo::lastLogin(std::string_view accountName,
                                           const std::filesystem::path& records) {
  std::optional<Date> newest;
  std::ifstream file(records, std::ios::binary);
  for (utmpx record; file.read(reinterpret_cast<char*>(&record), sizeof record);) {
    std::string_view user(record.ut_user, strnlen(record.ut_user, sizeof record.ut_user));
    if (record.ut_type == USER_PROCESS && user == accountName) newest = dateSince1970(record.ut_tv.tv_sec);
  }
  return newest;
}

}  // namespace quorvo::platform
