#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "tests/support/common/TemporaryFolder.h"

namespace {

using quorvo::test::homeVariable;

/// The folder of the process's own files. The child of a death test runs the program anew, and shares its
/// parent's, which the parent removes.
class Home {
 public:
  Home() {
    if (const char* inherited = std::getenv(homeVariable)) {
      path_ = inherited;
      return;
    }
    path_ = folder_.emplace().path();
    setenv(homeVariable, path_.c_str(), 1);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::optional<quorvo::test::TemporaryFolder> folder_;
  std::filesystem::path path_;
};

// Made before every other initialiser, since the library builds itself when it is loaded.
[[gnu::init_priority(101)]] const Home home;

// No test may reach the developer's own files, bus, display or network, whatever it forgets to set.
[[gnu::constructor(102)]] void isolate() {
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
    setenv(name, (home.path() / name).c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home.path() / "no-bus").string()).c_str(), 1);
  setenv("QUORVO_AI_URL", "https://127.0.0.1:1", 1);
  setenv("QUORVO_AUTH_URL", "https://127.0.0.1:1/auth", 1);
  setenv("QUORVO_STATISTICS_URL", "https://127.0.0.1:1", 1);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QUORVO_APP_BUNDLE", "http_proxy", "https_proxy",
                           "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
