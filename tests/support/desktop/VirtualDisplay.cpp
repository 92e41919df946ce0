/*
 * Starts Xvfb, points `DISPLAY` at it and plays the user through xdotool. Clicks and key presses
 * share one path: wait for the window, build a gesture from its current size, send it, and look
 * again.
 */
#include "tests/support/desktop/VirtualDisplay.h"

#include <stdexcept>

#include "tests/support/common/Waiting.h"

namespace quorvo::test {
namespace {

std::string xdotool(std::vector<std::string> arguments) {
  // The last "sh" becomes `$0`, so `$@` holds just the arguments, passed on unsplit.
  arguments.insert(arguments.begin(), {"sh", "-c", R"(exec xdotool "$@" 2>/dev/null)", "sh"});
  return ChildProcess(std::move(arguments)).readAll();
}

}  // namespace

VirtualDisplay::VirtualDisplay()
    : server_({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x800x24"},
              ChildProcess::Errors::kept) {
  // The server picks a free display number and writes it once it is ready, so this line is also
  // the wait for its start: "99" makes `DISPLAY` ":99".
  auto number = server_.readLine();
  if (!number) throw std::runtime_error("Xvfb did not start: " + server_.whyItEnded());
  display_.emplace("DISPLAY", ":" + *number);
}

VirtualDisplay::~VirtualDisplay() {
  // Asked to end, the server removes its socket.
  server_.signal(SIGTERM);
  server_.wait();
}

std::vector<std::string> VirtualDisplay::Window::pointAt(int x, int y) const {
  return {"mousemove", "--window", identifier, std::to_string(x), std::to_string(y)};
}

std::optional<VirtualDisplay::Window> VirtualDisplay::windowOf(const std::string& program) const {
  std::string geometry =
      xdotool({"search", "--onlyvisible", "--class", program, "getwindowgeometry", "--shell"});
  unsigned long identifier = 0;
  int width = 0;
  int height = 0;
  // The starred fields are matched but not counted, so 3 means that identifier, width and height
  // were all read. Without a window the output is empty and the count falls short.
  if (std::sscanf(geometry.c_str(), "WINDOW=%lu X=%*d Y=%*d WIDTH=%d HEIGHT=%d", &identifier, &width,
                  &height) != 3)
    return std::nullopt;
  return Window{std::to_string(identifier), width, height};
}

template <class Gesture>
void VirtualDisplay::dismiss(const std::string& program, Gesture gesture) const {
  if (!eventually([&] { return shows(program); })) throw std::runtime_error(program + " showed no window");
  // The window is looked up anew in each round, and success comes only from a round that finds
  // none, not from having sent the gesture.
  bool isGone = eventually([&] {
    auto window = windowOf(program);
    if (window) xdotool(gesture(*window));
    return !window;
  });
  if (!isGone) throw std::runtime_error(program + " kept its window");
}

void VirtualDisplay::clickButtonRow(const std::string& program, double across) const {
  dismiss(program, [across](const Window& window) {
    // At 0.75 across a window of 400 by 200, the pointer goes to (300, 180), 20 pixels above the
    // lower edge.
    auto gesture = window.pointAt(static_cast<int>(window.width * across), window.height - 20);
    gesture.insert(gesture.end(), {"click", "1"});
    return gesture;
  });
}

void VirtualDisplay::press(const std::string& program, const std::vector<std::string>& keys) const {
  dismiss(program, [&keys](const Window& window) {
    // Without a window manager, the keys go to the window under the pointer.
    auto gesture = window.pointAt(5, 5);
    gesture.push_back("key");
    gesture.insert(gesture.end(), keys.begin(), keys.end());
    return gesture;
  });
}

}  // namespace quorvo::test
