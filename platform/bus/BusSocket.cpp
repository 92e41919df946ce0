#include "platform/bus/BusSocket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

namespace quorvo::platform::detail {
namespace {

BusError unreachable(int number) {
  return {BusError::disconnected,
          "Cannot connect to the session bus: " + std::generic_category().message(number)};
}

/// Only the handshake has a deadline.
int millisecondsToDeadline(sd_bus* bus) {
  using namespace std::chrono;
  std::uint64_t deadline = 0;
  if (sd_bus_get_timeout(bus, &deadline) < 0) return 0;
  if (deadline == std::numeric_limits<std::uint64_t>::max()) return -1;
  auto left = ceil<milliseconds>(microseconds(deadline) - steady_clock::now().time_since_epoch());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, std::numeric_limits<int>::max()));
}

}  // namespace

BusSocket::BusSocket() {
  if (int result = sd_bus_open_user(&bus_); result < 0) throw unreachable(-result);
  wakeUp_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeUp_ >= 0) return;
  int number = errno;
  sd_bus_close_unref(bus_);
  throw unreachable(number);
}

BusSocket::~BusSocket() {
  sd_bus_close_unref(bus_);
  ::close(wakeUp_);
}

bool BusSocket::isDrained() const {
  std::uint64_t unwritten = 0;
  return sd_bus_is_ready(bus_) > 0 && sd_bus_get_n_queued_write(bus_, &unwritten) >= 0 && unwritten == 0;
}

std::uint64_t BusSocket::send(const BusCall& call, bool expectsReply) {
  RawMessage message = encodeCall(bus_, call);
  checked(sd_bus_message_set_expect_reply(message.get(), expectsReply));
  std::uint64_t cookie = 0;
  checked(sd_bus_send(bus_, message.get(), &cookie));
  return cookie;
}

void BusSocket::answer(sd_bus_message* call, const std::expected<BusValues, BusError>& answer) {
  if (sd_bus_message_get_expect_reply(call) <= 0) return;
  RawMessage message = answer ? encodeReply(call, *answer) : encodeRefusal(call, answer.error());
  checked(sd_bus_send(bus_, message.get(), nullptr));
}

std::optional<BusSocket::Arrival> BusSocket::step() {
  sd_bus_message* message = nullptr;
  if (checked(sd_bus_process(bus_, &message)) == 0) return std::nullopt;
  Arrival arrival{.message = RawMessage(message)};
  if (!message) return arrival;
  if (const char* sender = sd_bus_message_get_sender(message)) arrival.sender = sender;
  if (sd_bus_message_is_signal(message, nullptr, nullptr) > 0) {
    arrival.kind = Kind::signal;
  } else if (sd_bus_message_is_method_call(message, nullptr, nullptr) > 0) {
    arrival.kind = Kind::call;
  } else if (sd_bus_message_get_reply_cookie(message, &arrival.replyCookie) >= 0) {
    arrival.kind = Kind::reply;
    arrival.isError = sd_bus_message_is_method_error(message, nullptr) > 0;
  }
  return arrival;
}

BusSocket::Interest BusSocket::interest() const {
  return {sd_bus_get_fd(bus_), static_cast<short>(std::max(sd_bus_get_events(bus_), 0)),
          millisecondsToDeadline(bus_)};
}

void BusSocket::sleep(Interest interest) const {
  pollfd watched[] = {{wakeUp_, POLLIN}, {interest.descriptor, interest.events}};
  eventfd_t wakeUps = 0;
  if (poll(watched, std::size(watched), interest.milliseconds) > 0 && watched[0].revents != 0)
    eventfd_read(wakeUp_, &wakeUps);
}

void BusSocket::wake() const { eventfd_write(wakeUp_, 1); }

void BusSocket::close() { sd_bus_close(bus_); }

}  // namespace quorvo::platform::detail
