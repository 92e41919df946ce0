#include <algorithm>
#include <cstdio>

#include "platform/application/Application.h"
#include "platform/application/NotificationCenter.h"
#include "platform/base/Immortal.h"
#include "platform/base/Text.h"
#include "platform/desktop/Alert.h"
#include "platform/desktop/Subprocess.h"

namespace quorvo::platform {
namespace {

/// More would push the buttons off a small screen.
constexpr std::size_t longestText = 800;

/// Valid UTF-8 of a bounded length, without control characters that a terminal would obey.
std::string displayable(std::string_view bytes) {
  std::string text = repairedUTF8(bytes);
  std::ranges::replace_if(text, [](unsigned char byte) { return byte < ' ' && byte != '\n'; }, ' ');
  if (text.size() <= longestText) return text;
  text.resize(longestText);
  while (!isValidUTF8(text)) text.pop_back();
  return text + "…";
}

std::string textOf(const Alert& alert) {
  std::string text = displayable(alert.messageText);
  return alert.informativeText.empty() ? text : text + "\n\n" + displayable(alert.informativeText);
}

/// A single underscore would mark a shortcut key.
std::string labelOf(std::string_view button) {
  std::string label;
  for (char byte : displayable(button)) label.append(byte == '_' ? 2 : 1, byte);
  return label;
}

Subprocess::Command commandFor(const Alert& alert) {
  Subprocess::Command command{
      .arguments = {"zenity", "--question", "--switch", "--no-markup", "--icon-name=dialog-information",
                    "--title=" + displayable(alert.title), "--text=" + textOf(alert)},
      // By default it exits 1 for a button, for a closed window and for a missing display alike.
      .environment = {"LC_ALL=C.UTF-8", "ZENITY_EXTRA=0", "ZENITY_CANCEL=0", "ZENITY_ESC=0"},
  };
  for (const std::string& button : alert.buttons)
    command.arguments.push_back("--extra-button=" + labelOf(button));
  return command;
}

class ZenityAlertPresenter final : public AlertPresenter {
 public:
  Task<std::optional<std::int64_t>> runModal(Alert alert) override {
    co_await resumeOn(queue_);
    try {
      if (!termination_.stop_requested()) co_return showWindow(alert);
    } catch (const Error&) {
      std::fprintf(stderr, "%s\n", textOf(alert).c_str());
    }
    co_return std::nullopt;
  }

 private:
  /// Blocks while the window is open. Throws if there was none.
  std::optional<std::int64_t> showWindow(const Alert& alert) const {
    Subprocess zenity(commandFor(alert));
    std::string output = zenity.readOutput(termination_.get_token());
    auto printed = [](const std::string& button) { return labelOf(button) + '\n'; };
    if (auto chosen = std::ranges::find(alert.buttons, output, printed); chosen != alert.buttons.end())
      return chosen - alert.buttons.begin();
    if (!zenity.succeeded() && !termination_.stop_requested()) throw Error::posix(ENODEV, "zenity");
    return std::nullopt;
  }

  const Queue queue_ = DispatchQueue::serial("alerts");
  /// No window may outlive the application.
  std::stop_source termination_;
  const Subscription observation_ = NotificationCenter::default_().addObserver(
      Application::willTerminateNotification, [this] { termination_.request_stop(); });
};

}  // namespace

const std::shared_ptr<AlertPresenter>& AlertPresenter::system() {
  static auto& presenter =
      immortal<std::shared_ptr<AlertPresenter>>(std::make_shared<ZenityAlertPresenter>());
  return presenter;
}

}  // namespace quorvo::platform
