#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quorvo::platform {

inline constexpr char kCFBundleIdentifierKey[] = "CFBundleIdentifier";
inline constexpr char kCFBundleNameKey[] = "CFBundleName";
inline constexpr char kCFBundleShortVersionStringKey[] = "CFBundleShortVersionString";

/// A folder of resources, described by the JSON object in its `Info.json`. Translations lie in
/// `<language>.lproj` folders: the user's languages are tried in order, then English.
/// A file that is missing or malformed counts as empty. Immutable, so callable from any thread.
class Bundle {
 public:
  /// The host application's: the folder that `QUORVO_APP_BUNDLE` names at first use, else the executable's.
  static const Bundle& main();
  /// The folder of the program or add-on that holds this code.
  static const Bundle& library();
  /// Nothing when there is no folder at the path.
  static std::optional<Bundle> open(const std::filesystem::path& path);

  /// One that holds nothing.
  Bundle() = default;
  explicit Bundle(const std::filesystem::path& path);

  const std::filesystem::path& bundlePath() const { return path_; }

  /// One that is not a safe path component counts as none.
  std::optional<std::string> bundleIdentifier() const;

  /// Nothing when the entry is missing or no text.
  std::optional<std::string> infoString(std::string_view key) const;
  /// The same, from the translations of `Info.json` alone.
  std::optional<std::string> localizedInfoString(std::string_view key) const;

  /// Nothing when the bundle has no such file or folder.
  std::optional<std::filesystem::path> resourcePath(std::string_view name, std::string_view extension) const;

  /// The text in `Localizable.json`, else the key itself.
  std::string localizedString(std::string_view key) const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  std::optional<std::filesystem::path> existing(std::string_view relativePath) const;
  /// The members of a JSON object that are texts.
  Table readTable(std::string_view relativePath) const;
  std::optional<std::string> translation(std::string_view fileName, std::string_view key) const;

  std::filesystem::path path_;
  Table info_;
};

}  // namespace quorvo::platform
