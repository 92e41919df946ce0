#include "services/TarvenixServicesProvider.h"

namespace quorvo {
namespace {

struct Entry {
  const char* message;
  const char* command;
};

constexpr Entry entries[] = {
    {"compressWithTarvenix", "compress"},       {"compressToWithTarvenix", "compressTo"},
    {"extractWithTarvenix", "extract"},         {"extractToWithTarvenix", "extractTo"},
    {"extractHereWithTarvenix", "extractHere"}, {"convertWithTarvenix", "convert"},
};

/// A desktop sends one request for each action of its user, so this many waiting means that the callback
/// has stalled, and a peer could grow the host without end. A request that finds none waiting is taken
/// whatever its size, so the bytes need not fit the largest: they leave the host as much again for the
/// strings that the delivered requests have become, which the runtime frees only at its next collection.
constexpr platform::Backlog waitingRequests{.calls = 1024, .bytes = 32UZ * 1024 * 1024};

constexpr char refusingWarning[] =
    "The services callback is behind: file requests are refused until it has caught up.";
constexpr char disconnectedWarning[] =
    "The connection to the session bus is lost: file requests are no longer received until registerProvider "
    "is called again, which connects anew.";

Napi::Function emitWarningOf(Napi::Env env) {
  return env.Global().Get("process").As<Napi::Object>().Get("emitWarning").As<Napi::Function>();
}

}  // namespace

TarvenixServicesProvider::TarvenixServicesProvider(Napi::Function callback)
    : callback_(callback, "TarvenixServices", waitingRequests),
      warning_(emitWarningOf(callback.Env()), "TarvenixServicesWarning", platform::Backlog::unbounded) {
  callback_.unreference(callback.Env());
  warning_.unreference(callback.Env());
}

std::vector<platform::Service> TarvenixServicesProvider::services(
    std::function<std::shared_ptr<const TarvenixServicesProvider>()> current) {
  std::vector<platform::Service> services;
  for (Entry entry : entries)
    services.push_back(
        {entry.message, [current, entry](const platform::Pasteboard& pasteboard, const std::string&) {
           std::shared_ptr<const TarvenixServicesProvider> provider = current();
           return provider ? provider->handleCommand(entry.command, pasteboard)
                           : platform::ServiceOutcome::unavailable;
         }});
  return services;
}

platform::ServiceOutcome TarvenixServicesProvider::handleCommand(
    std::string_view command, const platform::Pasteboard& pasteboard) const {
  std::vector<std::string> paths;
  auto add = [&paths](std::string path) {
    if (!path.empty()) paths.push_back(std::move(path));
  };
  for (const URL& url : pasteboard.fileURLs()) add(url.path());
  // The two lists name the same selection, so they are never mixed.
  if (paths.empty())
    for (const std::string& name : pasteboard.fileNames()) add(name);
  return EmitService(command, std::move(paths));
}

platform::ServiceOutcome TarvenixServicesProvider::EmitService(std::string_view command,
                                                               std::vector<std::string> paths) const {
  using enum platform::ThreadSafeCallback::Outcome;
  if (paths.empty()) return platform::ServiceOutcome::accepted;
  switch (callback_(std::string(command), std::move(paths))) {
    case queued: isRefusing_ = false; return platform::ServiceOutcome::accepted;
    case full:
      // One warning for each run of refusals, however long.
      if (!isRefusing_.exchange(true)) warning_(std::string(refusingWarning));
      return platform::ServiceOutcome::busy;
    case ended: break;
  }
  return platform::ServiceOutcome::unavailable;
}

void TarvenixServicesProvider::warnDisconnected() const { warning_(std::string(disconnectedWarning)); }

}  // namespace quorvo
