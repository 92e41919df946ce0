/*
 * Each service becomes a method of one bus object, which is served under the port's name. The
 * arguments of a request become a pasteboard and a string for the service. An outcome other than
 * acceptance leaves the handler as a thrown error.
 */
#include "platform/services/ServicesPort.h"

#include <algorithm>

namespace quorvo::platform {
namespace {

constexpr Seconds registrationLimit(2);

void refuseUnlessAccepted(ServiceOutcome outcome, const std::string& name) {
  switch (outcome) {
    case ServiceOutcome::accepted: return;
    case ServiceOutcome::busy:
      throw BusError(name + ".Error.Busy", "The application is busy with earlier requests. Try again later.");
    case ServiceOutcome::unavailable:
      throw BusError(name + ".Error.NoProvider",
                     "The application has no handler for requests at the moment.");
  }
}

BusMethod methodOf(Service service, const std::string& name) {
  return {.name = std::move(service.message),
          .parameters = {"as", "as", "s"},
          .handler = [perform = std::move(service.perform), name](const BusValues& arguments) {
            // A bad file URL throws here, before the service is performed.
            Pasteboard pasteboard(arguments[0].asStrings(), arguments[1].asStrings());
            refuseUnlessAccepted(perform(pasteboard, arguments[2].asString()), name);
          }};
}

}  // namespace

ServicesPort::ServicesPort(const std::string& name, std::vector<Service> services, Work onDisconnect)
    : connection_(std::move(onDisconnect)) {
  BusObject object{.path = '/' + name, .interface = name};
  // For example, org.example.App gives the path /org/example/App, while the interface keeps its
  // dots.
  std::ranges::replace(object.path, '.', '/');
  for (Service& service : services) object.methods.push_back(methodOf(std::move(service), name));
  // The object is served before the name is requested, so that a caller that finds the name also
  // finds its methods.
  connection_.serve(std::move(object));
  connection_.requestName(name, registrationLimit);
}

}  // namespace quorvo::platform
