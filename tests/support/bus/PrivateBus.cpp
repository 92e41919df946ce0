#include "tests/support/bus/PrivateBus.h"

#include <cstdlib>
#include <stdexcept>

namespace quorvo::test {

PrivateBus::PrivateBus() : address_("unix:path=" + (folder_.path() / "bus").string()) {
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  start();
}

void PrivateBus::start() {
  daemon_.emplace(std::vector<std::string>{
      "dbus-daemon", "--nofork", "--syslog-only", "--print-address", "--address=" + address_,
      "--config-file=" QUORVO_SOURCE_DIR "/tests/support/bus/session.conf"});
  if (!daemon_->readLine()) throw std::runtime_error("dbus-daemon did not start; run scripts/setup");
}

}  // namespace quorvo::test
