/*
 * Checks how an error handler converts, localizes, reports and shows errors. One Collaborators
 * object is both its presenter and its metrics service: reports are collected under a lock, and
 * alerts stay suspended until closeAlerts resumes them. A call that shows an alert therefore ends
 * only after the test closes it, which lets the tests count the calls that went on without one.
 */
#include <gmock/gmock.h>

#include "ai/implementation/ErrorHandler.h"
#include "platform/dispatch/Continuation.h"
#include "tests/ai/implementation/ConvertibleError.h"
#include "tests/support/common/Waiting.h"

namespace quorvo {
namespace {

using namespace platform;
using namespace test;
using enum QuorvoAIError::ErrorCode;
using testing::ElementsAre;

/// Its alerts stay open until the test closes them.
struct Collaborators : QuorvoAIErrorPresenterProtocol, QuorvoErrorMetricsService {
  Task<> present(QuorvoAIError error) override {
    co_await resumeOn(DispatchQueue::main());
    shown.push_back(error.code());
    co_await withContinuation([this](Continuation<> alert) { open.push_back(alert); });
  }

  // The domain is fixed to "report", so a test compares reports by code and user info alone. User
  // info has to be present, as it is dereferenced unchecked.
  void sendError(std::int64_t code, std::optional<std::string> description,
                 std::optional<UserInfo> userInfo) override {
    std::lock_guard lock(mutex);
    reports.emplace_back("report", code, *userInfo);
    EXPECT_TRUE(description);
  }

  std::size_t reportCount() {
    std::lock_guard lock(mutex);
    return reports.size();
  }

  void closeAlerts() {
    // The list is emptied before anything is resumed, so an alert opened meanwhile lands in the
    // fresh list and waits for the next closing.
    for (const Continuation<>& alert : std::exchange(open, {})) alert.resume();
  }

  std::vector<QuorvoAIError::ErrorCode> shown;
  std::vector<Continuation<>> open;
  std::mutex mutex;
  std::vector<Error> reports;
};

class ErrorHandling : public testing::Test {
 protected:
  std::shared_ptr<Collaborators> others = std::make_shared<Collaborators>();
  Bundle bundle;
  // The closure reads the member when it is called, so a test can still replace the bundle after
  // the handler is built.
  std::shared_ptr<QuorvoAILocalization> localization =
      std::make_shared<QuorvoAILocalization>([this] { return bundle; });
  ErrorHandler handler{ErrorHandlingMode::autoPresent, others, localization, others};
};

TEST_F(ErrorHandling, GivesAConvertedErrorItsTextsAndReportsIt) {
  handler.set(ErrorHandlingMode::propagate);
  auto error = failureOf<QuorvoAIError>(handler.handle(ConvertibleError(rateLimit)));
  // The default bundle yields the keys themselves as texts, which shows which key each entry was
  // looked up by.
  EXPECT_EQ(
      error.errorUserInfo(),
      (UserInfo{{NSLocalizedDescriptionKey, "quorvo_ai_error_rate_limit_description"},
                {NSLocalizedFailureReasonErrorKey, "quorvo_ai_error_rate_limit_failure_reason"},
                {NSLocalizedRecoverySuggestionErrorKey, "quorvo_ai_error_rate_limit_recovery_suggestion"},
                {NSLocalizedRecoveryOptionsErrorKey,
                 std::vector<std::string>{"quorvo_ai_error_rate_limit_recovery_option", "Close"}},
                {NSUnderlyingErrorKey, AnyError(ConvertibleError(rateLimit))}}));
  EXPECT_TRUE(error.recoveryURL());
  EXPECT_THAT(others->reports, ElementsAre(Error("report", 1, error.errorUserInfo())));
  EXPECT_TRUE(others->shown.empty());
}

TEST_F(ErrorHandling, TheShippedTableHasEveryText) {
  bundle = Bundle(QUORVO_SOURCE_DIR "/resources/QuorvoFramework-Resources.bundle");
  ErrorHandler unreported(ErrorHandlingMode::propagate, others, localization, nullptr);
  // A text missing from the table would come out as its key, and every key starts with this
  // prefix.
  for (auto code : {general, rateLimit, insufficientCredits, modelNotAllowed})
    EXPECT_THAT(failureOf<QuorvoAIError>(unreported.handle(ConvertibleError(code))).description(),
                testing::Not(testing::HasSubstr("quorvo_ai_error_")));
}

TEST_F(ErrorHandling, PassesOnWhatDoesNotConvertWithoutShowingIt) {
  // Three ways not to convert: a foreign error comes back unchanged, a finished AI error comes
  // back without texts added, and a failing conversion puts its own error in place of the
  // original. The first two are reported, with codes -7 and 3; the third leaves no report.
  EXPECT_EQ(failureOf(handler.handle(Error("other", -7))), Error("other", -7));
  EXPECT_FALSE(failureOf<QuorvoAIError>(handler.handle(QuorvoAIError(modelNotAllowed))).errorDescription());
  EXPECT_EQ(failureOf(handler.handle(ConvertibleError(std::nullopt))).errorDomain(), "conversion");
  EXPECT_THAT(others->reports, ElementsAre(Error("report", -7), Error("report", 3)));
  EXPECT_TRUE(others->shown.empty());
}

TEST_F(ErrorHandling, ShowsOneAlertACodeAtATime) {
  // The calls are spawned without naming a queue, so the counts are atomic.
  std::atomic<int> started = 0;
  std::atomic<int> ended = 0;
  auto fail = [&](QuorvoAIError::ErrorCode code) {
    ++started;
    spawn([&, code] -> Task<> {
      auto outcome = co_await outcomeOf(handler.handle(ConvertibleError(code)));
      EXPECT_EQ(outcome.error().as<QuorvoAIError>()->code(), code);
      ++ended;
    });
  };
  // The calls use the handler and the counts, so however the test ends, they end before it does.
  Subscription endingTheCalls([&] {
    // Each poll closes again, because a call may open its alert after the previous closing.
    EXPECT_TRUE(eventually([&] {
      others->closeAlerts();
      return ended == started;
    }));
  });
  // Of 50 failures with one code, one holds the alert and the other 49 end without waiting for it.
  for (int call = 0; call < 50; ++call) fail(insufficientCredits);
  ASSERT_TRUE(eventually([&] { return ended == 49 && others->open.size() == 1; }));
  EXPECT_EQ(others->reportCount(), 50U) << "the one on screen was reported before it was shown";
  // Another code does not wait for the open alert: it gets its own beside it, so two are open.
  fail(general);
  ASSERT_TRUE(eventually([&] { return others->open.size() == 2; }));
  others->closeAlerts();
  ASSERT_TRUE(eventually([&] { return ended == 51; }));
  // Once its alert is closed, a code can be shown again. This is call 52, and the third alert
  // after those for insufficientCredits and general.
  fail(insufficientCredits);
  ASSERT_TRUE(eventually([&] { return others->open.size() == 1; }));
  others->closeAlerts();
  ASSERT_TRUE(eventually([&] { return ended == 52; }));
  EXPECT_THAT(others->shown, ElementsAre(insufficientCredits, general, insufficientCredits));
  EXPECT_EQ(others->reports.size(), 52U);
}

}  // namespace
}  // namespace quorvo
