#include <gmock/gmock.h>

#include "sdk/ai-adapters/QuorvoAIErrorPresenterAdapter.h"
#include "sdk/ai-adapters/QuorvoAILoggerAdapter.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/desktop/ScriptedDesktop.h"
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
