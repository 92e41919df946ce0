#include "sdk/ui/QuorvoUIProvider.h"

#include <fmt/core.h>

#include "platform/application/WindowRestoration.h"

namespace quorvo {
namespace {

void fillInName(std::string& text, std::string_view name) {
  constexpr std::string_view placeholder = "%{app_name}";
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + name.size()))
    text.replace(at, placeholder.size(), name);
}

}  // namespace

QuorvoUIProvider::QuorvoUIProvider(std::shared_ptr<CategorizedLoggerProtocol> log,
                                   std::shared_ptr<UIProviderProtocol> uiProvider,
                                   std::shared_ptr<URLOpenerProtocol> urlOpener,
                                   platform::Bundle applicationBundle,
                                   std::shared_ptr<platform::AlertPresenter> alerts,
                                   std::shared_ptr<platform::Workspace> workspace)
    : log_(std::move(log)),
      uiProvider_(std::move(uiProvider)),
      urlOpener_(std::move(urlOpener)),
      applicationBundle_(std::move(applicationBundle)),
      alerts_(std::move(alerts)),
      workspace_(std::move(workspace)) {}

void QuorvoUIProvider::avoidModalAlerts() {
  if (mutableState_.read(&MutableState::isAvoidModalAlertsCalled)) return;
  platform::WindowRestoration::replaceHandler([log = log_](auto&&...) {
    log->verbose("Swizzled restoreWindowWithIdentifier");
    return false;
  });
  mutableState_.mutate([](MutableState& state) { state.isAvoidModalAlertsCalled = true; });
}

Task<> QuorvoUIProvider::presentAlert(std::shared_ptr<const PresentableError> presentable) {
  co_await resumeOn(platform::DispatchQueue::main());
  avoidModalAlerts();
  auto button =
      co_await alerts_->runModal(platform::Alert::forError(alertError(*presentable), applicationName()));

  const PresentableError::RecoveryURLs& pages = presentable->recoveryOptionIndexURLs();
  if (!button || !pages.contains(*button)) co_return;
  // The rest of the address may carry the customer's codes, so the line names the scheme alone.
  if (const URL& page = pages.at(*button); !workspace_->open(page))
    log_->warning(fmt::format("Did not open a recovery page of the scheme \"{}\"", page.scheme()));
}

platform::Error QuorvoUIProvider::alertError(const PresentableError& presentable) const {
  std::string name = applicationName();
  platform::UserInfo userInfo = presentable.errorUserInfo();
  for (auto& [key, value] : userInfo)
    if (auto* text = std::get_if<std::string>(&value)) fillInName(*text, name);
  return {presentable.errorDomain(), presentable.errorCode(), std::move(userInfo)};
}

std::string QuorvoUIProvider::applicationName() const {
  return applicationBundle_.infoString(platform::kCFBundleNameKey).value_or("");
}

}  // namespace quorvo
