#pragma once

#include <cstdint>
#include <expected>

#include "platform/bus/BusCoding.h"

namespace quorvo::platform::detail {

/// The sd-bus handle beneath a connection. Only `sleep` blocks. Its owner lets one thread in at a time,
/// also to release a message; `sleep` and `wake` need no such care.
class BusSocket {
 public:
  enum class Kind { none, reply, signal, call };

  struct Arrival {
    Kind kind = Kind::none;
    std::uint64_t replyCookie = 0;
    /// Of a reply: it is an error.
    bool isError = false;
    /// As the bus daemon set it; empty if there is none.
    std::string sender;
    RawMessage message;
  };

  /// What to sleep for.
  struct Interest {
    int descriptor;
    short events;
    int milliseconds;
  };

  /// Throws `BusError::disconnected` if no bus is listening.
  BusSocket();
  BusSocket(const BusSocket&) = delete;
  ~BusSocket();

  /// The handshake is over and all that was sent has been written.
  bool isDrained() const;

  /// Gives the message's cookie.
  std::uint64_t send(const BusCall& call, bool expectsReply);
  /// Does nothing for a caller that wants no answer.
  void answer(sd_bus_message* call, const std::expected<BusValues, BusError>& answer);

  /// Does one step of reading or writing; nothing if there was none to do. Throws when the bus is lost.
  std::optional<Arrival> step();

  Interest interest() const;
  void sleep(Interest interest) const;
  void wake() const;

  void close();

 private:
  sd_bus* bus_ = nullptr;
  int wakeUp_ = -1;
};

}  // namespace quorvo::platform::detail
