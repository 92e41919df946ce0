/*
 * Talks to a Node process that was given the name to overhear, sending one JSON array per line and
 * waiting for one line in answer.
 */
#include "tests/support/agent/Impostor.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/base/Text.h"

namespace quorvo::test {

Impostor::Impostor(const std::string& name)
    : process_({"node", QUORVO_SOURCE_DIR "/tests/support/agent/impostor.js", name}) {
  // Output that ends without a line compares unequal too, so an early exit also throws.
  if (process_.readLine() != "ready") throw std::runtime_error("The impostor did not start");
}

void Impostor::forge(std::string_view method, std::string_view behaviour) {
  std::string command = fmt::format(R"(["forge", "{}", {}])", method, behaviour);
  // Keeps a behaviour written over several lines within one command.
  std::ranges::replace(command, '\n', ' ');
  ask(command);
}

std::vector<std::string> Impostor::methods(std::string_view list) {
  std::string line = ask(fmt::format(R"(["{}"])", list));
  // An empty answer means no calls, and must not become a list with one empty name.
  if (line.empty()) return {};
  std::vector<std::string_view> methods = platform::split(line, '\t');
  return {methods.begin(), methods.end()};
}

std::string Impostor::ask(const std::string& command) {
  process_.write(command + "\n");
  if (auto line = process_.readLine()) return *line;
  throw std::runtime_error("The impostor has ended");
}

}  // namespace quorvo::test
