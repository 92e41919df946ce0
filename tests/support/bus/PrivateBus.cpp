/*
 * Runs a `dbus-daemon` on a socket in a temporary folder and points the environment at it. The
 * constructor settles the address and the configuration once, and `start` uses both again, so a
 * killed bus comes back where its clients expect it. The project's configuration is used as it is,
 * unless limits have to go or services have to be added; then an edited copy is written to the
 * folder.
 */
#include "tests/support/bus/PrivateBus.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/base/Text.h"

namespace quorvo::test {
namespace {

constexpr char desktopConfiguration[] = QUORVO_SOURCE_DIR "/tests/support/bus/session.conf";

/// The desktop's configuration without its limits.
std::string withoutLimits(const std::string& configuration) {
  std::string kept;
  // Works on whole lines, so each limit has to stand on a line of its own in the configuration.
  for (std::string_view line : platform::split(configuration, '\n'))
    if (!line.contains("<limit ")) kept.append(line).push_back('\n');
  return kept;
}

/// One word of a service file's command line, which the bus splits as a shell would.
std::string shellWord(std::string_view word) {
  std::string quoted = "'";
  // A quote cannot be escaped within single quotes, so it closes them, adds an escaped quote and
  // opens them again: `it's` becomes `'it'\''s'`.
  for (char character : word) character == '\'' ? quoted += R"('\'')" : quoted += character;
  return quoted += '\'';
}

/// Fills the folder with the services' files, and gives the line of the configuration that names it.
std::string serviceDirectory(const std::filesystem::path& folder,
                             const std::vector<PrivateBus::OnDemand>& services) {
  std::filesystem::create_directory(folder);
  for (const PrivateBus::OnDemand& service : services) {
    std::vector<std::string> words;
    for (const std::string& word : service.command) words.push_back(shellWord(word));
    writeFile(folder / (service.name + ".service"),
              fmt::format("[D-BUS Service]\nName={}\nExec={}\n", service.name, fmt::join(words, " ")));
  }
  return fmt::format("  <servicedir>{}</servicedir>\n", folder.string());
}

}  // namespace

PrivateBus::PrivateBus(Limits limits, const std::vector<OnDemand>& services)
    : address_("unix:path=" + (folder_.path() / "bus").string()), configuration_(desktopConfiguration) {
  if (limits == Limits::daemon || !services.empty()) {
    std::string configuration = readFile(desktopConfiguration);
    if (limits == Limits::daemon) configuration = withoutLimits(configuration);
    // The services' line goes in just before the last closing tag, to stay inside the root
    // element.
    if (!services.empty())
      configuration.insert(configuration.rfind("</busconfig>"),
                           serviceDirectory(folder_.path() / "services", services));
    configuration_ = (folder_.path() / "session.conf").string();
    writeFile(configuration_, configuration);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  start();
}

void PrivateBus::start() {
  // With `--nofork` the daemon remains the very process that was started, so `kill`, `freeze` and
  // `thaw` reach it.
  daemon_.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--syslog-only", "--print-address",
                                           "--address=" + address_, "--config-file=" + configuration_},
                  ChildProcess::Errors::kept);
  // The printed address is the sign that the daemon listens. Output that ends without it means
  // that the daemon has gone.
  if (!daemon_->readLine()) throw std::runtime_error("dbus-daemon did not start: " + daemon_->whyItEnded());
}

}  // namespace quorvo::test
