/*
 * Drives a Node process by lines: each command is a JSON array on one line, and `ask` waits for
 * one line in answer. Commands and answers stay paired only while each command gets exactly one.
 */
#include "tests/support/agent/DevelopmentAgent.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/base/Text.h"

namespace quorvo::test {

void DevelopmentAgent::start() {
  // On a restart, `emplace` first destroys the former process, which kills it.
  process_.emplace(std::vector<std::string>{"node", QUORVO_SOURCE_DIR "/tests/support/agent/serve.js"});
  // Takes the greeting, which the first `ask` would otherwise mistake for its answer.
  readLine();
}

void DevelopmentAgent::script(std::string_view method, std::string_view behaviour) {
  std::string command = fmt::format(R"(["script", "{}", {}])", method, behaviour);
  // A line feed inside the behaviour would end the command early.
  std::ranges::replace(command, '\n', ' ');
  ask(command);
}

void DevelopmentAgent::release() { ask(R"(["release"])"); }

std::size_t DevelopmentAgent::count(std::string_view method) {
  return std::stoul(ask(fmt::format(R"(["count", "{}"])", method)));
}

std::vector<std::string> DevelopmentAgent::calls() {
  std::string line = ask(R"(["calls"])");
  std::vector<std::string_view> calls = platform::split(line, '\t');
  return {calls.begin(), calls.end()};
}

std::string DevelopmentAgent::ask(const std::string& command) {
  process_.value().write(command + "\n");
  return readLine();
}

std::string DevelopmentAgent::readLine() {
  if (auto line = process_->readLine()) return *line;
  throw std::runtime_error("The development agent has ended");
}

}  // namespace quorvo::test
