#include <gtest/gtest.h>

#include "platform/system/Bundle.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::platform {
namespace {

TEST(Bundle, HasAnIdentifierOnlyIfItIsOneSafePathComponent) {
  test::TemporaryFolder folder;
  auto identifierIn = [&](const std::string& info) {
    test::writeFile(folder.path() / "Info.json", info);
    return Bundle(folder.path()).bundleIdentifier();
  };
  EXPECT_EQ(identifierIn(R"({"Other": [1], "CFBundleIdentifier": "com.example.host"})"), "com.example.host");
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

  test::ScopedVariable all("LC_ALL", ""), messages("LC_MESSAGES", std::nullopt);
  for (auto [language, lang, text] : {std::tuple{"", "pt_BR.UTF-8", "pt_BR"},
                                      {"", "pt_PT@euro", "pt"},
                                      {"de:pt", "pt_BR", "pt"},
                                      {"en.lproj/../pt", "pt", "en"},
                                      {"", "C", "en"}}) {
    test::ScopedVariable list("LANGUAGE", language), locale("LANG", lang);
    EXPECT_EQ(bundle.localizedString("a"), text) << language << ' ' << lang;
    EXPECT_EQ(bundle.localizedString("b"), "en");
    EXPECT_EQ(bundle.localizedString("c"), "c");
    EXPECT_EQ(bundle.localizedInfoString(kCFBundleNameKey).has_value(), text[0] == 'p');
  }
}

TEST(Bundle, OfAProgramIsItsFolder) {
  EXPECT_EQ(Bundle::main().bundlePath(), std::filesystem::canonical("/proc/self/exe").parent_path());
  EXPECT_EQ(Bundle::library().bundlePath(), Bundle::main().bundlePath());
}

}  // namespace
}  // namespace quorvo::platform
