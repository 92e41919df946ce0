// The add-ons' peer: sd-bus with nothing on top.

#include <systemd/sd-bus.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/harness/Measurement.h"

namespace quorvo::bench {
namespace {

constexpr char agent[] = "com.quorvo.ProvisioningService";
constexpr char provider[] = "com.tarvenix.Services";

void check(int result) {
  if (result < 0) throw std::system_error(-result, std::generic_category(), "sd-bus");
}

sd_bus* connect() {
  sd_bus* bus = nullptr;
  check(sd_bus_open_user(&bus));
  return bus;
}

template <class Call>
double medianSeconds(const char* count, Call call) {
  std::vector<double> samples(std::stoul(count));
  for (double& sample : samples) sample = secondsOf(call);
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

/// The one file of each request is named after the monotonic time of its sending, in nanoseconds.
double sendRequests(const char* destination, const char* count) {
  sd_bus* bus = connect();
  return medianSeconds(count, [&] {
    std::string now = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    check(sd_bus_call_method(bus, destination, "/com/tarvenix/Services", provider, "compressWithTarvenix",
                             nullptr, nullptr, "asass", 0, 1, now.c_str(), ""));
  });
}

double requestServices(Arguments arguments) { return sendRequests(provider, arguments[0]); }

double roundTrip(Arguments arguments) {
  constexpr char echo[] = "example.quorvo.Echo";
  sd_bus* server = connect();
  auto reply = [](sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "");
  };
  check(sd_bus_add_fallback(server, nullptr, "/", reply, nullptr));
  check(sd_bus_request_name(server, echo, 0));
  std::thread([server] {
    for (int done; (done = sd_bus_process(server, nullptr)) >= 0;)
      if (done == 0) sd_bus_wait(server, UINT64_MAX);
  }).detach();
  return sendRequests(echo, arguments[0]);
}

double authorize(Arguments arguments) {
  sd_bus* bus = connect();
  return medianSeconds(arguments[0], [bus] {
    check(sd_bus_call_method(bus, agent, "/com/quorvo/ProvisioningService", agent,
                             "provideAuthCodeWithClientID", nullptr, nullptr, "a{sv}", 2, "clientID", "s",
                             "bench", "scope", "as", 1, "application.access"));
  });
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  using namespace quorvo::bench;
  return runMeasurement(
      argc, argv, {{"requestServices", requestServices}, {"roundTrip", roundTrip}, {"authorize", authorize}});
}
