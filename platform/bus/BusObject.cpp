#include "platform/bus/BusObject.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "platform/bus/BusError.h"

namespace quorvo::platform {
namespace {

std::string introspection(const BusObject& object) {
  std::string methods;
  for (const BusMethod& method : object.methods) {
    methods += fmt::format(R"(<method name="{}">)", method.name);
    for (const std::string& type : method.parameters)
      methods += fmt::format(R"(<arg type="{}" direction="in"/>)", type);
    methods += "</method>";
  }
  return fmt::format(R"(<node><interface name="{}">{}</interface></node>)", object.interface, methods);
}

}  // namespace

BusValues BusObject::answer(const BusMessage& call) const {
  bool isHere = call.path == path;
  if (isHere && call.interface == "org.freedesktop.DBus.Introspectable" && call.member == "Introspect")
    return {BusValue::string(introspection(*this))};

  auto method = std::ranges::find(methods, call.member, &BusMethod::name);
  if (!isHere || method == methods.end() || !(call.interface.empty() || call.interface == interface))
    throw BusError(BusError::unknownMethod,
                   fmt::format("There is no method {}.{} at {}.", call.interface, call.member, call.path));
  method->handler(call.expect(fmt::to_string(fmt::join(method->parameters, ""))));
  return {};
}

}  // namespace quorvo::platform
