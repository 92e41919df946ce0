#include "platform/desktop/Workspace.h"

#include "platform/base/Error.h"
#include "platform/desktop/Subprocess.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::platform {
namespace {

class XDGWorkspace final : public Workspace {
 public:
  void open(const URL& url) override {
    // Without a scheme, the text would be taken for a path or an option.
    if (url.scheme().empty()) return;
    try {
      // The opener may last as long as the browser does, so its end is awaited elsewhere.
      auto opener = std::make_unique<Subprocess>(
          Subprocess::Command{.arguments = {"xdg-open", url.absoluteString()}, .isDetached = true});
      DispatchQueue::global()->async([opener = std::move(opener)] { opener->succeeded(); });
    } catch (const Error&) {
      // This desktop has no opener.
    }
  }
};

}  // namespace

std::shared_ptr<Workspace> Workspace::system() { return std::make_shared<XDGWorkspace>(); }

}  // namespace quorvo::platform
