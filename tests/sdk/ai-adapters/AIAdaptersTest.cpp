#include <fmt/core.h>
#include <gmock/gmock.h>

#include "sdk/ai-adapters/QuorvoAIErrorPresenterAdapter.h"
#include "sdk/ai-adapters/QuorvoAILoggerAdapter.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/ScriptedDesktop.h"
#include "tests/support/desktop/ScriptedProgram.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

using namespace platform;
using enum QuorvoAIError::ErrorCode;

URL page(std::string_view name) { return URL::parse("https://quorvo.example")->appendingPathComponent(name); }

/// An agent with recovery pages, and a user who always picks the first button.
struct Surroundings : RecoveryURLsProviderProtocol, test::ScriptedDesktop {
  Surroundings() { choice = 0; }

  void recoveryURLs(std::function<void(RecoveryURLs)> completion) override {
    ++questions;
    completion(pages);
  }

  RecoveryURLs pages = {{RecoveryUrlKey::account, page("account")},
                        {RecoveryUrlKey::support, page("support")},
                        {RecoveryUrlKey::rateLimits, page("limits")}};
  int questions = 0;
};

TEST(AIErrorPresenter, LeadsToTheErrorsOwnPageOrTheAgentsPageForItsCode) {
  auto world = std::make_shared<Surroundings>();
  auto log = std::make_shared<test::RecordingLogger>()->categorizedLogger("AlertPresenter");
  QuorvoAIErrorPresenterAdapter presenter(
      std::make_shared<QuorvoUIProvider>(log, nullptr, nullptr, Bundle(), world, world), world);

  QuorvoAIError withPage(general, std::nullopt, page("own"));
  withPage.updateLocalizedStrings("It failed.", {}, {}, "Help", "Close");
  runMainLoop(presenter.present(withPage));
  EXPECT_EQ(world->questions, 0);
  EXPECT_EQ(world->shown.at(0).messageText, "It failed.");

  for (auto code : {general, rateLimit, insufficientCredits, modelNotAllowed})
    runMainLoop(presenter.present(QuorvoAIError(code)));
  world->pages.clear();
  runMainLoop(presenter.present(QuorvoAIError(general)));
  EXPECT_THAT(world->opened, testing::ElementsAre(page("own"), page("support"), page("limits"),
                                                  page("account"), page("support")));
  EXPECT_EQ(world->shown.size(), 6U);
}

TEST(AIErrorPresenter, OpensOnlyWebPagesAndLogsTheSchemeOfAnyOther) {
  test::ScriptedProgram zenity("zenity", "echo 'View Account'");
  test::ScriptedProgram browser("xdg-open", R"(echo "$1" >>"$RECORD")");
  auto agent = std::make_shared<Surroundings>();
  auto logger = std::make_shared<test::RecordingLogger>();
  QuorvoAIErrorPresenterAdapter presenter(
      std::make_shared<QuorvoUIProvider>(logger->categorizedLogger("AlertPresenter"), nullptr, nullptr),
      agent);

  std::string opened;
  std::vector<std::string> warnings;
  for (auto [text, refusedScheme] :
       {std::pair<const char*, const char*>{"https://quorvo.example/pay?plan=1", nullptr},
        {"file:///etc/passwd", "file"},
        {"/usr/share/applications/xterm.desktop", ""},
        {"tarvenix-helper://run?archive=1", "tarvenix-helper"},
        {"JavaScript:alert(document.cookie)", "javascript"},
        {"Http://quorvo.example/help", nullptr}}) {
    URL page = URL::parse(text).value();
    agent->pages = {{RecoveryUrlKey::account, page}};
    // As a server's refusal names it, and as the agent does.
    for (QuorvoAIError error :
         {QuorvoAIError(insufficientCredits, std::nullopt, page), QuorvoAIError(insufficientCredits)}) {
      error.updateLocalizedStrings("Out of credits.", {}, {}, "View Account", "Close");
      runMainLoop(presenter.present(error));
      if (refusedScheme)
        warnings.push_back(
            fmt::format("Warning: Did not open a recovery page of the scheme \"{}\"", refusedScheme));
      else
        opened += page.absoluteString() + "\n";
      // The openers are detached: once none is left, each has written what it was given.
      ASSERT_TRUE(test::eventually(test::hasNoChildren));
      EXPECT_EQ(browser.record(), opened) << text;
      auto lines = logger->lines();
      std::erase_if(lines, [](const std::string& line) { return line.starts_with("Verbose: "); });
      EXPECT_EQ(lines, warnings) << text;
    }
  }
}

TEST(AILogger, KeepsTheLevelAndWaitsOnlyForErrors) {
  auto logger = std::make_shared<test::RecordingLogger>();
  QuorvoAILoggerAdapter adapter(logger->categorizedLogger("AI"));
  adapter.debug("a");
  adapter.info("b");
  adapter.warning("c");
  adapter.error("d");
  EXPECT_THAT(logger->lines(), testing::ElementsAre("Debug: a", "Info: b", "Warning: c", "Error: d"));
  for (const LogDetails& record : logger->records()) EXPECT_EQ(record.asynchronously, record.message != "d");
}

}  // namespace
}  // namespace quorvo
