/*
 * Runs gnome-keyring-daemon on a private bus and works it through command-line tools. The daemon
 * and the tools get the same settings from `environment`, so they meet on one bus and the user's
 * own keyring stays out of it. A tool's exit status decides between its output and nothing, and
 * the callers that need success turn nothing into an exception.
 */
#include "tests/support/keyring/Keyring.h"

#include <stdexcept>

#include "tests/support/common/Waiting.h"

namespace quorvo::test {
namespace {

constexpr char loginCollection[] = "/org/freedesktop/secrets/collection/login";

}  // namespace

Keyring::Keyring(const PrivateBus& bus) : busAddress_(bus.address()) { start(); }

void Keyring::start() {
  std::vector<std::string> command = environment();
  command.insert(command.begin(), "env");
  command.insert(command.end(), {"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"});
  // On a restart, `emplace` destroys the previous process before it starts the new one. The items
  // outlast it because the folder belongs to the keyring object, not to the process.
  daemon_.emplace(std::move(command), ChildProcess::Errors::kept);
  daemon_->write("pw");
  // The daemon reads the password up to the end of its input, so it would wait here if the input
  // stayed open.
  daemon_->closeInput();
  // A failed call counts as "not yet", since the bus name may still have no owner. The wait also
  // stops once the daemon has ended, so a true result alone does not mean that it answers.
  bool answers = eventually([this] {
    return daemon_->hasEnded() ||
           callService({"ReadAlias", "s", "default"}).value_or("").contains(loginCollection);
  });
  if (daemon_->hasEnded()) {
    // As a shell does, env ends with 127 when it finds no such program.
    if (daemon_->wait() == 127)
      throw std::runtime_error("Cannot run gnome-keyring-daemon, which scripts/setup test installs");
    throw std::runtime_error("gnome-keyring-daemon did not start: " + daemon_->whyItEnded());
  }
  if (!answers) throw std::runtime_error("gnome-keyring-daemon did not answer on the bus");
}

void Keyring::lock() const {
  // `ao` is an array of object paths, and the 1 is its length.
  if (!callService({"Lock", "ao", "1", loginCollection}))
    throw std::runtime_error("The keyring did not lock");
}

std::optional<std::string> Keyring::lookup(const std::string& service, const std::string& account) const {
  return run({"secret-tool", "lookup", "service", service, "account", account});
}

void Keyring::store(const std::string& service, const std::string& account, std::string_view secret) const {
  if (!run({"secret-tool", "store", "--label=Test", "service", service, "account", account}, secret))
    throw std::runtime_error("secret-tool stored nothing");
}

std::vector<std::string> Keyring::environment() const {
  std::string home = home_.path();
  return {"HOME=" + home, "XDG_DATA_HOME=" + home, "XDG_RUNTIME_DIR=" + home,
          "DBUS_SESSION_BUS_ADDRESS=" + busAddress_};
}

std::vector<std::string> Keyring::isolated(std::vector<std::string> command) const {
  std::vector<std::string> settings = environment();
  command.insert(command.begin(), settings.begin(), settings.end());
  // The second `sh` becomes `$0`, so `"$@"` begins with the settings: `env HOME=... secret-tool
  // lookup ...`. With `exec` no shell stays in between, and the exit status is that of the
  // command.
  command.insert(command.begin(), {"sh", "-c", R"(exec env "$@" 2>/dev/null)", "sh"});
  return command;
}

std::optional<std::string> Keyring::run(std::vector<std::string> command, std::string_view input) const {
  ChildProcess tool(isolated(std::move(command)));
  tool.write(input);
  std::string output = tool.readAll();
  return tool.wait() == 0 ? std::optional(output) : std::nullopt;
}

std::optional<std::string> Keyring::callService(std::vector<std::string> methodAndArguments) const {
  methodAndArguments.insert(methodAndArguments.begin(),
                            {"busctl", "--user", "call", "org.freedesktop.secrets",
                             "/org/freedesktop/secrets", "org.freedesktop.Secret.Service"});
  return run(std::move(methodAndArguments));
}

}  // namespace quorvo::test
