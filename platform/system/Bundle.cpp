/*
 * Reads a folder's Info.json once, at construction, and looks up texts in it and in the
 * translations beside it. Files are found through one check for existence, and tables are read by
 * one function that turns a missing or malformed file into an empty table. Translation tables are
 * not kept: each lookup reads them again, language by language, until one has the key.
 */
#include "platform/system/Bundle.h"

#include <fmt/format.h>

#include <vector>

#include "platform/base/Immortal.h"
#include "platform/base/Limits.h"
#include "platform/json/Decoder.h"
#include "platform/system/FileManager.h"
#include "platform/system/ProcessInfo.h"

namespace quorvo::platform {
namespace {

constexpr char infoFile[] = "Info.json";

template <class Table>
std::optional<std::string> entry(const Table& table, std::string_view key) {
  auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

/// Each of the user's languages with its region and without, then English.
std::vector<std::string> searchedLanguages() {
  std::vector<std::string> languages;
  for (const std::string& name : ProcessInfo::preferredLanguages()) {
    // The name becomes part of a path, so one that could lead out of the bundle, such as ../x, is
    // skipped.
    if (!FileManager::isSafeComponent(name)) continue;
    languages.push_back(name);
    // So de_AT is tried first, then de.
    if (auto region = name.find_first_of("_-"); region != std::string::npos)
      languages.push_back(name.substr(0, region));
  }
  languages.emplace_back("en");
  return languages;
}

}  // namespace

const Bundle& Bundle::main() {
  static auto& bundle = immortal<Bundle>(
      ProcessInfo::environment("QUORVO_APP_BUNDLE").value_or(ProcessInfo::executablePath().parent_path()));
  return bundle;
}

const Bundle& Bundle::library() {
  static auto& bundle = immortal<Bundle>(ProcessInfo::imagePath().parent_path());
  return bundle;
}

std::optional<Bundle> Bundle::open(const std::filesystem::path& path) {
  if (!FileManager::isDirectory(path)) return std::nullopt;
  return Bundle(path);
}

Bundle::Bundle(const std::filesystem::path& path) {
  // The host may change its working directory later.
  std::error_code ignored;
  // If this fails the path is empty, and the bundle then holds nothing. The path must be set
  // before the table is read, since the file is looked for below it.
  path_ = std::filesystem::absolute(path, ignored);
  info_ = readTable(infoFile);
}

std::optional<std::string> Bundle::bundleIdentifier() const {
  auto identifier = infoString(kCFBundleIdentifierKey);
  return identifier && FileManager::isSafeComponent(*identifier) ? identifier : std::nullopt;
}

std::optional<std::string> Bundle::infoString(std::string_view key) const { return entry(info_, key); }

std::optional<std::string> Bundle::localizedInfoString(std::string_view key) const {
  return translation(infoFile, key);
}

std::optional<std::filesystem::path> Bundle::resourcePath(std::string_view name,
                                                          std::string_view extension) const {
  return existing(fmt::format("{}.{}", name, extension));
}

std::string Bundle::localizedString(std::string_view key) const {
  return translation("Localizable.json", key).value_or(std::string(key));
}

std::optional<std::filesystem::path> Bundle::existing(std::string_view relativePath) const {
  // Appended to an empty path, the name would be relative to the working directory, so a bundle
  // without a folder finds nothing.
  if (path_.empty() || !FileManager::fileExists(path_ / relativePath)) return std::nullopt;
  return path_ / relativePath;
}

// An Error thrown midway drops the entries gathered so far, so the caller never gets a partly
// filled table.
Bundle::Table Bundle::readTable(std::string_view relativePath) const try {
  auto file = existing(relativePath);
  if (!file) return {};
  auto bytes = FileManager::contentsOfRegularFile(*file, mostBundleTableBytes);
  if (!bytes) return {};
  Table table;
  json::Document document(*bytes);
  for (const auto& [key, value] : document.root().members())
    if (value.kind() == json::Decoder::Kind::string) table.emplace(key, value.string());
  return table;
} catch (const Error&) {
  return {};
}

std::optional<std::string> Bundle::translation(std::string_view fileName, std::string_view key) const {
  // The fallback works key by key: one that is missing from de_AT.lproj is sought in de.lproj, and
  // then in en.lproj.
  for (const std::string& language : searchedLanguages())
    if (auto text = entry(readTable(fmt::format("{}.lproj/{}", language, fileName)), key)) return text;
  return std::nullopt;
}

}  // namespace quorvo::platform
