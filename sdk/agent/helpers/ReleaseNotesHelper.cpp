#include "platform/application/Application.h"
#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {

using ReleaseNotesHelper = XPCConnectionManager::ReleaseNotesHelper;

ReleaseNotesHelper::ReleaseNotesHelper(DispatchWorker dispatchWorker,
                                       std::shared_ptr<CategorizedLoggerProtocol> log,
                                       platform::NotificationCenter& notificationCenter)
    : Helper(std::move(dispatchWorker), std::move(log)), notificationCenter_(notificationCenter) {}

void ReleaseNotesHelper::showReleaseNotesIfNeeded(ShowReleaseNotes decision, XPCCompletion<> completion) {
  auto complete = completingOn(dispatchWorker(), std::move(completion));
  if (decision == ShowReleaseNotes::doNotShow) return complete({});
  if (decision == ShowReleaseNotes::show) return performShowRequest(complete);

  XPCCompletion<bool> onAnswer = [this, self = shared_from_this(), complete](const XPCResult<bool>& isDue) {
    if (isDue) return *isDue ? performShowRequest(complete) : complete({});
    log()->error(isDue.error());
    complete(std::unexpected(isDue.error()));
  };
  askWhetherDue(completingOn(dispatchWorker(), std::move(onAnswer)));
}

void ReleaseNotesHelper::showReleaseNotes(XPCCompletion<> completion) {
  auto agent = remoteProxy<XPCServerReleaseNotes>(failingWithProxyError(completion));
  if (!agent) return;
  watchActivation();
  agent->showReleaseNotesForAppWithCallback(
      [helper = weakSelf<ReleaseNotesHelper>(), completion, &proxyClass = classOf(*agent)](auto error) {
        if (auto self = helper.lock()) self->stopWatchingActivation();
        if (error) return completion(std::unexpected(XPCError(*error, proxyClass)));
        completion({});
      });
}

void ReleaseNotesHelper::performShowRequest(XPCCompletion<> completion) {
  perform([this, completion = std::move(completion)] { showReleaseNotes(completion); });
}

void ReleaseNotesHelper::askWhetherDue(XPCCompletion<bool> completion) {
  performIfSupported(promptsVersion, failing(completion), [this, completion] {
    auto agent = remoteProxy<XPCServerReleaseNotes>(failingWithProxyError(completion));
    if (!agent) return;
    agent->shouldShowReleaseNotesForAppWithCallback(
        [completion, &proxyClass = classOf(*agent)](bool isDue, auto error) {
          if (error) return completion(std::unexpected(XPCError(*error, proxyClass)));
          completion(isDue);
        });
  });
}

void ReleaseNotesHelper::watchActivation() {
  auto repeatRequest = [helper = weakSelf<ReleaseNotesHelper>()] {
    if (auto self = helper.lock()) self->performShowRequest([](const XPCResult<>&) {});
  };
  appDidBecomeActiveObserver_.mutate([&](auto& observer) {
    if (observer) return;
    observer =
        notificationCenter_.addObserver(platform::Application::didBecomeActiveNotification, repeatRequest);
  });
}

void ReleaseNotesHelper::stopWatchingActivation() {
  appDidBecomeActiveObserver_.mutate([](auto& observer) { observer.reset(); });
}

}  // namespace quorvo
