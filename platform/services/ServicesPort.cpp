#include "platform/services/ServicesPort.h"

#include <algorithm>

namespace quorvo::platform {
namespace {

constexpr Seconds registrationLimit(2);

BusMethod methodOf(Service service) {
  return {.name = std::move(service.message),
          .parameters = {"as", "as", "s"},
          .handler = [perform = std::move(service.perform)](const BusValues& arguments) {
            perform(Pasteboard(arguments[0].asStrings(), arguments[1].asStrings()), arguments[2].asString());
          }};
}

}  // namespace

ServicesPort::ServicesPort(const std::string& name, std::vector<Service> services) {
  BusObject object{.path = '/' + name, .interface = name};
  std::ranges::replace(object.path, '.', '/');
  for (Service& service : services) object.methods.push_back(methodOf(std::move(service)));
  connection_.serve(std::move(object));
  connection_.requestName(name, registrationLimit);
}

}  // namespace quorvo::platform
