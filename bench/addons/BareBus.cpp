// The add-ons' peer: sd-bus with nothing on top.

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/harness/Measurement.h"

namespace quorvo::bench {
namespace {

// Bus names that double as interface names. `sendRequests` keeps `provider` as the interface even
// when `toHandler` sends to a different destination.
constexpr char agent[] = "com.quorvo.ProvisioningService";
constexpr char provider[] = "com.tarvenix.Services";

// sd-bus reports failure as a negative errno, so -2 is thrown as error 2, `ENOENT`.
void check(int result) {
  if (result < 0) throw std::system_error(-result, std::generic_category(), "sd-bus");
}

// `sd_bus_open_user` makes a new connection each time, which gives the client and the server in
// `toHandler` one each.
sd_bus* connect() {
  sd_bus* bus = nullptr;
  check(sd_bus_open_user(&bus));
  return bus;
}

// Needs at least one sample. With an even number it takes the upper of the two middle ones: index
// 2 of 4.
double median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

template <class Call>
double medianSeconds(const char* count, Call call) {
  std::vector<double> samples(std::stoul(count));
  for (double& sample : samples) sample = secondsOf(call);
  return median(std::move(samples));
}

/// The one file of each request is named after the monotonic time of its sending, in nanoseconds.
double sendRequests(const char* destination, const char* count) {
  // Connects once, outside the timed call, so that no sample includes the setup.
  sd_bus* bus = connect();
  return medianSeconds(count, [&] {
    std::string now = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // `asass` is two string arrays and a string. An array is passed as its length and then its
    // items: 0 is an empty list, and 1 with `now` a list of one name. The call blocks until the
    // reply is there.
    check(sd_bus_call_method(bus, destination, "/com/tarvenix/Services", provider, "compressWithTarvenix",
                             nullptr, nullptr, "asass", 0, 1, now.c_str(), ""));
  });
}

double requestServices(Arguments arguments) { return sendRequests(provider, arguments[0]); }

/// The same span as the add-on's: from the sending of a request to its handler, here on a thread of a
/// connection of its own that serves the same method.
double toHandler(Arguments arguments) {
  constexpr char handler[] = "example.quorvo.Handler";
  struct Received {
    std::mutex mutex;
    std::vector<double> seconds;
  } received;
  // Captures nothing, so that it converts to the C callback type; its state comes in through
  // `userdata`.
  auto handle = [](sd_bus_message* call, void* userdata, sd_bus_error*) {
    // Read before the message is parsed, to keep the parsing out of the span.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    char** urls = nullptr;
    char** names = nullptr;
    int result = sd_bus_message_read_strv(call, &urls);
    if (result >= 0) result = sd_bus_message_read_strv(call, &names);
    if (result >= 0 && names && names[0]) {
      auto& [mutex, seconds] = *static_cast<Received*>(userdata);
      std::lock_guard lock(mutex);
      seconds.push_back(Seconds(now - std::chrono::nanoseconds(std::strtoll(names[0], nullptr, 10))).count());
    }
    // The lists are copies that the caller owns, so items and arrays are freed here, after a
    // failed read too; a list that was not read is still null.
    for (char** list : {urls, names})
      for (char** item = list; item && *item; ++item) free(*item);
    free(urls);
    free(names);
    return result < 0 ? result : sd_bus_reply_method_return(call, "");
  };
  sd_bus* server = connect();
  // A fallback on `/` takes calls to every object path. It is added before the name is requested,
  // so that no request arrives ahead of its handler.
  check(sd_bus_add_fallback(server, nullptr, "/", handle, &received));
  check(sd_bus_request_name(server, handler, 0));
  // From here on only this thread uses `server`, since an sd-bus connection is not thread-safe. It
  // waits only once `sd_bus_process` returns 0, which means that nothing is left to do.
  std::thread([server] {
    for (int done; (done = sd_bus_process(server, nullptr)) >= 0;)
      if (done == 0) sd_bus_wait(server, UINT64_MAX);
  }).detach();
  // The median that this returns is dropped, as it covers the whole round trip.
  sendRequests(handler, arguments[0]);
  std::lock_guard lock(received.mutex);
  // A sample is stored before its reply is sent, and all replies are in by now, so a lower count
  // means a request without a sample.
  if (received.seconds.size() != std::stoul(arguments[0]))
    throw std::runtime_error("A request did not reach its handler.");
  return median(std::move(received.seconds));
}

double authorize(Arguments arguments) {
  sd_bus* bus = connect();
  return medianSeconds(arguments[0], [bus] {
    // `a{sv}` is passed as the number of entries, 2, and then a key, the variant's signature and
    // its value for each: `clientID` holds a string, `scope` an array of one string.
    check(sd_bus_call_method(bus, agent, "/com/quorvo/ProvisioningService", agent,
                             "provideAuthCodeWithClientID", nullptr, nullptr, "a{sv}", 2, "clientID", "s",
                             "bench", "scope", "as", 1, "application.access"));
  });
}

}  // namespace
}  // namespace quorvo::bench

// All three measurements take their number of samples from `arguments[0]` and return a median in
// seconds.
int main(int argc, char** argv) {
  using namespace quorvo::bench;
  return runMeasurement(
      argc, argv, {{"requestServices", requestServices}, {"toHandler", toHandler}, {"authorize", authorize}});
}
