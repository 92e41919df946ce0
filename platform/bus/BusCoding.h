#pragma once

#include <memory>

#include "platform/bus/BusError.h"
#include "platform/bus/BusMessage.h"

struct sd_bus;
struct sd_bus_message;

// Between our values and those of sd-bus. The caller has the bus to itself; a failure throws `BusError`.
namespace quorvo::platform::detail {

struct ReleaseMessage {
  void operator()(sd_bus_message* message) const;
};
using RawMessage = std::unique_ptr<sd_bus_message, ReleaseMessage>;

/// Passes on a result of sd-bus that is no failure.
int checked(int result);

RawMessage encodeCall(sd_bus* bus, const BusCall& call);
RawMessage encodeReply(sd_bus_message* call, const BusValues& arguments);
RawMessage encodeRefusal(sd_bus_message* call, const BusError& error);

/// Throws the error of an error reply.
BusMessage decode(sd_bus_message* message);

}  // namespace quorvo::platform::detail
