#include "platform/bus/BusMessage.h"

#include <fmt/format.h>

#include "platform/bus/BusError.h"

namespace quorvo::platform {
namespace {

constexpr char busPath[] = "/org/freedesktop/DBus";

}  // namespace

const BusValues& BusMessage::expect(std::string_view signature) const {
  if (std::string actual = signatureOf(arguments); actual != signature)
    throw BusError(BusError::invalidArgs,
                   fmt::format("Expected the signature '{}', but got '{}'.", signature, actual));
  return arguments;
}

BusMatch BusMatch::ownerChanges(std::string name) {
  return {busDaemonName, busPath, busDaemonName, "NameOwnerChanged", std::move(name)};
}

bool BusMatch::matches(const BusMessage& signal) const {
  auto fits = [](const std::string& wanted, const std::string& actual) {
    return wanted.empty() || wanted == actual;
  };
  return fits(sender, signal.sender) && fits(path, signal.path) && fits(interface, signal.interface) &&
         fits(member, signal.member) &&
         (firstArgument.empty() ||
          (!signal.arguments.empty() && signal.arguments.front() == BusValue::string(firstArgument)));
}

std::string BusMatch::rule() const {
  std::string rule = "type='signal'";
  auto add = [&rule](std::string_view key, const std::string& value) {
    if (!value.empty()) rule += fmt::format(",{}='{}'", key, value);
  };
  add("sender", sender);
  add("path", path);
  add("interface", interface);
  add("member", member);
  add("arg0", firstArgument);
  return rule;
}

BusCall callToBus(std::string method, BusValues arguments) {
  return {busDaemonName, busPath, busDaemonName, std::move(method), std::move(arguments)};
}

}  // namespace quorvo::platform
