/*
 * Writes small bundle folders to disk and checks which identifier and which localized texts a
 * Bundle takes from them. Info.json gives the identifier, and the tables in the .lproj folders
 * give texts by language, chosen from environment variables. Unusable files and values must act as
 * if absent, so a lookup falls back to the next language, then English, then the key itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/system/Bundle.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::platform {
namespace {

TEST(Bundle, HasAnIdentifierOnlyIfItIsOneSafePathComponent) {
  test::TemporaryFolder folder;
  // Builds a new Bundle after each write, so no answer can come from an earlier Info.json.
  auto identifierIn = [&](const std::string& info) {
    test::writeFile(folder.path() / "Info.json", info);
    return Bundle(folder.path()).bundleIdentifier();
  };
  EXPECT_EQ(identifierIn(R"({"Other": [1], "CFBundleIdentifier": "com.example.host"})"), "com.example.host");
  // The values are raw JSON: an empty string, a parent folder, a slash, a zero byte, two wrong
  // types, and an unclosed string that breaks the whole document.
  for (std::string value : {R"("")", R"("..")", R"("a/b")", R"("a\u0000b")", "7", "null", R"("cut)"})
    EXPECT_EQ(identifierIn(R"({"CFBundleIdentifier": )" + value + "}"), std::nullopt) << value;
  EXPECT_EQ(identifierIn("[]"), std::nullopt);
}

TEST(Bundle, FallsBackFromTheUsersLanguagesToEnglishAndThenToTheKey) {
  test::TemporaryFolder folder;
  for (auto [file, table] : {std::pair{"en.lproj/Localizable.json", R"({"a": "en", "b": "en"})"},
                             {"pt.lproj/Localizable.json", R"({"a": "pt"})"},
                             {"pt_BR.lproj/Localizable.json", R"({"a": "pt_BR"})"},
                             {"de.lproj/Localizable.json", "broken"},
                             {"pt.lproj/Info.json", R"({"CFBundleName": "Nome"})"}})
    test::writeFile(folder.path() / file, table);
  Bundle bundle(folder.path());

  // These two outrank LANG, so they are neutralised first; an empty LC_ALL counts as unset.
  test::ScopedVariable all("LC_ALL", ""), messages("LC_MESSAGES", std::nullopt);
  // Encoding and modifier are dropped, so "pt_PT@euro" tries pt_PT and then pt. LANGUAGE outranks
  // LANG: "de:pt" passes over the broken German table and stops at pt, though LANG names pt_BR.
  // Used as a path, "en.lproj/../pt" would reach the Portuguese table; it is rejected and English
  // is left.
  for (auto [language, lang, text] : {std::tuple{"", "pt_BR.UTF-8", "pt_BR"},
                                      {"", "pt_PT@euro", "pt"},
                                      {"de:pt", "pt_BR", "pt"},
                                      {"en.lproj/../pt", "pt", "en"},
                                      {"", "C", "en"}}) {
    // The same Bundle serves all rows, so the languages must be read at each lookup and not fixed
    // at construction.
    test::ScopedVariable list("LANGUAGE", language), locale("LANG", lang);
    EXPECT_EQ(bundle.localizedString("a"), text) << language << ' ' << lang;
    EXPECT_EQ(bundle.localizedString("b"), "en");
    EXPECT_EQ(bundle.localizedString("c"), "c");
    // Only pt.lproj has an Info.json, so the name is found just where the expected text is "pt" or
    // "pt_BR", the latter by falling back to pt.
    EXPECT_EQ(bundle.localizedInfoString(kCFBundleNameKey).has_value(), text[0] == 'p');
  }
}

TEST(Bundle, ReadsATableOnlyFromARegularFileOfReasonableLength) {
  namespace fs = std::filesystem;
  test::TemporaryFolder folder;
  // English is the last fallback, so this table is consulted whatever languages the environment
  // names.
  const fs::path info = folder.path() / "Info.json", table = folder.path() / "en.lproj/Localizable.json";
  test::writeFile(folder.path() / "good.json", R"({"CFBundleIdentifier": "com.example.host", "a": "text"})");
  // A device such as /dev/zero never ends, and opening a pipe without a writer can block, so
  // reading either could hang the caller. The long file is just over 1 MiB. A link is followed
  // when it leads to a regular file.
  const std::tuple<std::string_view, std::function<void(const fs::path&)>, bool> rows[] = {
      {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false},
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, false},
      {"a long file",
       [](const fs::path& file) { test::writeFile(file, R"({"a": ")" + std::string(1 << 20, 'x') + "\"}"); },
       false},
      {"a link to a file",
       [&](const fs::path& file) { fs::create_symlink(folder.path() / "good.json", file); }, true},
  };
  for (const auto& [what, plant, isRead] : rows) {
    // Clears the previous row: links and pipes cannot be created over an existing path, and
    // writing through a leftover link would change its target. Removing a link leaves good.json
    // intact.
    fs::remove_all(table.parent_path());
    fs::remove(info);
    fs::create_directories(table.parent_path());
    plant(info);
    plant(table);
    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.bundleIdentifier().has_value(), isRead) << what;
    // The key "a" comes back when the table is set aside, and "text" only when it was read.
    EXPECT_EQ(bundle.localizedString("a"), isRead ? "text" : "a") << what;
  }
}

TEST(Bundle, OfAProgramIsItsFolder) {
  // The link in /proc/self/exe is resolved first, so the folder is that of the real executable.
  EXPECT_EQ(Bundle::main().bundlePath(), std::filesystem::canonical("/proc/self/exe").parent_path());
  EXPECT_EQ(Bundle::library().bundlePath(), Bundle::main().bundlePath());
}

}  // namespace
}  // namespace quorvo::platform
