#include "tests/support/bus/PrivateBus.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/base/Text.h"

namespace quorvo::test {
namespace {

constexpr char desktopConfiguration[] = QUORVO_SOURCE_DIR "/tests/support/bus/session.conf";

/// The desktop's configuration without its limits.
std::string withoutLimits(const std::string& configuration) {
  std::string kept;
  for (std::string_view line : platform::split(configuration, '\n'))
    if (!line.contains("<limit ")) kept.append(line).push_back('\n');
  return kept;
}

}  // namespace

PrivateBus::PrivateBus(Limits limits)
    : address_("unix:path=" + (folder_.path() / "bus").string()), configuration_(desktopConfiguration) {
  if (limits == Limits::daemon) {
    configuration_ = (folder_.path() / "session.conf").string();
    writeFile(configuration_, withoutLimits(readFile(desktopConfiguration)));
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  start();
}

void PrivateBus::start() {
  daemon_.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--syslog-only", "--print-address",
                                           "--address=" + address_, "--config-file=" + configuration_});
  if (!daemon_->readLine()) throw std::runtime_error("dbus-daemon did not start; run scripts/setup");
}

}  // namespace quorvo::test
