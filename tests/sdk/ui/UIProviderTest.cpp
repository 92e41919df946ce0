/*
 * Tests the alert provider by handing it errors with chosen texts, buttons and pages, then looking
 * at what was shown and opened. Most tests use a scripted desktop, which plays the user's choice
 * and records the alerts; the last one clicks a real window on a virtual display, with a script in
 * place of `xdg-open`. Each alert is a job that the test finishes through the main loop before it
 * checks the outcome.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <memory>

#include "platform/application/WindowRestoration.h"
#include "sdk/ui/QuorvoUIProvider.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/ScriptedDesktop.h"
#include "tests/support/desktop/ScriptedProgram.h"
#include "tests/support/desktop/VirtualDisplay.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

using namespace platform;
using Texts = std::vector<std::string>;

// An error whose texts and pages the test chooses. It never asks to be left out, so the provider
// has to show it.
class Presentable : public TypedError<Presentable, PresentableError> {
 public:
  Presentable(UserInfo userInfo, RecoveryURLs pages)
      : TypedError("test", 2, std::move(userInfo)), pages_(std::move(pages)) {}

  const RecoveryURLs& recoveryOptionIndexURLs() const override { return pages_; }
  bool omitPresentation() const override { return false; }

 private:
  RecoveryURLs pages_;
};

class UIProvider : public testing::Test {
 protected:
  // Each call overwrites the one `Info.json` of the fixture's folder, so a test that needs several
  // bundles makes and uses them in turn.
  Bundle bundleWith(std::string_view info) {
    test::writeFile(folder.path() / "Info.json", info);
    return Bundle(folder.path());
  }

  // The same scripted desktop fills both of the last parameters, which the test of the real alert
  // leaves at their defaults.
  QuorvoUIProvider scriptedProvider(std::string_view info = "{}") {
    return {
        logger->categorizedLogger("AlertPresenter"), nullptr, nullptr, bundleWith(info), desktop, desktop};
  }

  // The provider is taken by reference, so it has to outlive the returned job.
  static Job<> present(QuorvoUIProvider& provider, UserInfo userInfo = {},
                       Presentable::RecoveryURLs pages = {}) {
    return spawn(provider.presentAlert(std::make_shared<Presentable>(std::move(userInfo), std::move(pages))));
  }

  const URL page = *URL::parse("https://quorvo.example/account?plan=1&from=app");
  test::TemporaryFolder folder;
  std::shared_ptr<test::RecordingLogger> logger = std::make_shared<test::RecordingLogger>();
  std::shared_ptr<test::ScriptedDesktop> desktop = std::make_shared<test::ScriptedDesktop>();
};

TEST_F(UIProvider, NamesTheApplicationInTextsButNotOnButtons) {
  // With "Tarvenix" the message becomes "TarvenixTarvenix failed.", so each placeholder is
  // replaced. The second name is itself a placeholder and has to come out as it is, which shows
  // that inserted text is not expanded again. A name that is a number or absent counts as empty.
  for (auto [info, name] : {std::pair<const char*, std::string>{R"({"CFBundleName":"Tarvenix"})", "Tarvenix"},
                            {R"({"CFBundleName":"%{app_name}"})", "%{app_name}"},
                            {R"({"CFBundleName":7})", ""},
                            {"{}", ""}}) {
    auto provider = scriptedProvider(info);
    runMainLoop(present(provider, {{NSLocalizedDescriptionKey, "%{app_name}%{app_name} failed."},
                                   {NSLocalizedRecoverySuggestionErrorKey, "Restart %{app_name}"},
                                   {NSLocalizedRecoveryOptionsErrorKey, Texts{"Ask %{app_name}", "Close"}}})
                    .value());
    EXPECT_EQ(desktop->shown.back(),
              (Alert{name, name + name + " failed.", "Restart " + name, {"Ask %{app_name}", "Close"}}))
        << info;
  }
}

TEST_F(UIProvider, OpensOnlyThePageOfTheChosenButton) {
  auto provider = scriptedProvider();
  // No choice, a button without a page, and the button with one. `opened` is not cleared between
  // the rounds, so the choice that opens the page has to come last.
  for (auto choice : {std::optional<std::int64_t>(), {0}, {1}}) {
    desktop->choice = choice;
    runMainLoop(present(provider, {}, {{1, page}}).value());
    EXPECT_EQ(desktop->opened, choice == 1 ? std::vector{page} : std::vector<URL>());
  }
  // An error without recovery options still gets one button.
  EXPECT_EQ(desktop->shown.back().buttons, Texts{"OK"});
}

TEST_F(UIProvider, SwitchesWindowRestorationOffAtTheFirstAlertOnly) {
  // The handler claims success and never calls its completion, so a result of true shows that it
  // is in place, and false that the alert has replaced it.
  auto restoreEverything = [](auto&&...) { return true; };
  auto restore = [] { return WindowRestoration::restoreWindow("main", {}, [](bool) { ADD_FAILURE(); }); };
  auto provider = scriptedProvider();

  WindowRestoration::replaceHandler(restoreEverything);
  runMainLoop(present(provider).value());
  EXPECT_FALSE(restore());
  EXPECT_EQ(logger->lines(), Texts{"Verbose: Swizzled restoreWindowWithIdentifier"});

  // The handler is put back after the first alert, and the second has to leave it alone.
  WindowRestoration::replaceHandler(restoreEverything);
  runMainLoop(present(provider).value());
  EXPECT_TRUE(restore());
}

TEST_F(UIProvider, OpensTheRecoveryPageWhenTheUserClicksTheRealAlert) {
  test::VirtualDisplay display;
  // Records only its first argument, so the final comparison also proves that the address, `&`
  // included, arrived as one word.
  test::ScriptedProgram opener("xdg-open", R"(echo "$1" >>"$RECORD")");
  QuorvoUIProvider provider(logger->categorizedLogger("AlertPresenter"), nullptr, nullptr,
                            bundleWith(R"({"CFBundleName":"Tarvenix"})"));

  // The first button is wider than the texts, so it fills the window's left half in any font.
  Job<> alert = present(
      provider,
      {{NSLocalizedDescriptionKey, "%{app_name} has <b>no</b> credits & can’t go on."},
       {NSLocalizedRecoverySuggestionErrorKey, "--help $(id) \\n a_b"},
       {NSLocalizedRecoveryOptionsErrorKey, Texts{"View my_account and top up the crédits…", "Close"}}},
      {{0, page}});
  ASSERT_TRUE(test::eventually([&] { return display.shows("zenity"); }));
  // Shared with the block, which may still run after a failed assertion has left the test. The
  // block is queued while the alert is open, so it shows that a waiting alert does not hold up the
  // main queue.
  auto isMainQueueServed = std::make_shared<std::atomic<bool>>(false);
  DispatchQueue::main()->async([isMainQueueServed] { *isMainQueueServed = true; });
  ASSERT_TRUE(test::eventually([&] { return isMainQueueServed->load(); }));

  // A quarter of the width is the middle of the left half, so it hits the first button, whose
  // index 0 has the page.
  display.clickButtonRow("zenity", 0.25);
  runMainLoop(alert.value());
  // The opener is a process of its own and may write its record after the alert's job has ended.
  EXPECT_TRUE(test::eventually([&] { return opener.record() == page.absoluteString() + "\n"; }));
}

}  // namespace
}  // namespace quorvo
