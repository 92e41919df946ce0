#include "platform/desktop/Workspace.h"

#include "platform/base/Error.h"
#include "platform/desktop/Subprocess.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::platform {
namespace {

class XDGWorkspace final : public Workspace {
  void openWebPage(const URL& page) override {
    try {
      // The opener may last as long as the browser does, so its end is awaited elsewhere.
      auto opener = std::make_unique<Subprocess>(
          Subprocess::Command{.arguments = {"xdg-open", page.absoluteString()}, .isDetached = true});
      DispatchQueue::global()->async([opener = std::move(opener)] { opener->succeeded(); });
    } catch (const Error&) {
      // This desktop has no opener.
    }
  }
};

}  // namespace

bool Workspace::open(const URL& url) {
  std::string scheme = url.scheme();
  if (scheme != "https" && scheme != "http") return false;
  openWebPage(url);
  return true;
}

std::shared_ptr<Workspace> Workspace::system() { return std::make_shared<XDGWorkspace>(); }

}  // namespace quorvo::platform
