#pragma once

#include "tests/support/common/ChildProcess.h"
#include "tests/support/common/ScopedVariable.h"

namespace quorvo::test {

/// An X server without a screen, and a user in front of it. It sets `DISPLAY` until it is destroyed, so
/// make it before anything that may read the environment.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();

  /// Whether a program, named by its window class, shows a window.
  bool shows(const std::string& program) const { return windowOf(program).has_value(); }

  // Each waits for the program's window, and repeats itself until that has gone: a window is on the screen
  // a moment before it listens.

  /// Clicks in the row of buttons, at a fraction of the window's width.
  void clickButtonRow(const std::string& program, double across) const;
  /// Presses keys, by their X names.
  void press(const std::string& program, const std::vector<std::string>& keys) const;

 private:
  struct Window {
    std::string identifier;
    int width;
    int height;

    std::vector<std::string> pointAt(int x, int y) const;
  };

  std::optional<Window> windowOf(const std::string& program) const;
  template <class Gesture>
  void dismiss(const std::string& program, Gesture gesture) const;

  ChildProcess server_;
  std::optional<ScopedVariable> display_;
};

}  // namespace quorvo::test
