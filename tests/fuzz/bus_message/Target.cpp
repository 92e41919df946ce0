// An input is a message that a peer sends on the bus: `signature body`, the body in hex, or `type count
// element`, an array of that many copies of the element, which is what comes near the budget. The fuzzer
// plays the bus daemon to a connection of ours, so the bytes travel as any peer's would. A message either
// decodes or is refused with a `BusError`; it is refused for its size only when the values read so far would
// take more than their budget, and an array of copies of an element decodes to its values, repeated.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <expected>
#include <string>

#include "platform/base/Limits.h"
#include "platform/bus/BusSocket.h"
#include "tests/fuzz/Fuzz.h"

namespace quorvo::test {
namespace {

using platform::BusError;
using platform::BusMessage;
using platform::BusValue;
using platform::BusValues;

/// Lays out values as the bus does, little-endian.
class Wire {
 public:
  std::string bytes;

  void align(std::size_t boundary) { bytes.resize((bytes.size() + boundary - 1) / boundary * boundary); }
  void byte(char value) { bytes += value; }
  void uint32(std::uint32_t value) {
    align(4);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  }
  void string(std::string_view text) {
    uint32(static_cast<std::uint32_t>(text.size()));
    (bytes += text) += '\0';
  }
  void signature(std::string_view text) {
    byte(static_cast<char>(text.size()));
    (bytes += text) += '\0';
  }
  /// A field of a header, `(yv)`, before its value.
  Wire& field(char code, char type) {
    align(8);
    byte(code);
    signature({&type, 1});
    return *this;
  }
};

std::string messageOf(char type, std::uint32_t serial, const Wire& fields, std::string_view body) {
  Wire message;
  message.bytes = {'l', type, 0, 1};
  message.uint32(static_cast<std::uint32_t>(body.size()));
  message.uint32(serial);
  message.uint32(static_cast<std::uint32_t>(fields.bytes.size()));
  message.align(8);
  message.bytes += fields.bytes;
  message.align(8);
  return message.bytes += body;
}

std::string signalOf(std::uint32_t serial, std::string_view member, std::string_view signature,
                     std::string_view body) {
  Wire fields;
  fields.field(1, 'o').string("/test");
  fields.field(2, 's').string("test.Peer");
  fields.field(3, 's').string(member);
  fields.field(7, 's').string(":1.0");
  if (!signature.empty()) fields.field(8, 'g').signature(signature);
  return messageOf(4, serial, fields, body);
}

struct Message {
  std::string signature;
  std::string body;
  /// Of an array of copies: the element, the bytes from one copy to the next, and how many there are.
  std::string element;
  std::size_t stride = 0;
  std::size_t copies = 0;
};

/// The bus, as far as one connection of ours sees it: it says hello, then delivers whatever it is given.
class PlayedBus {
 public:
  PlayedBus() {
    // An abstract socket, which leaves no file behind.
    const std::string name = "quorvo-test-bus-" + std::to_string(getpid());
    sockaddr_un address{.sun_family = AF_UNIX};
    name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(bind(listener_, reinterpret_cast<sockaddr*>(&address),
                 offsetof(sockaddr_un, sun_path) + 1 + name.size()) == 0 &&
                listen(listener_, 1) == 0,
            "a socket for the bus");
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:abstract=" + name).c_str(), 1);
    connect();
  }

  /// The message as our side decoded it, or nothing if the connection dropped it unread.
  std::optional<std::expected<BusMessage, BusError>> deliver(const Message& message) {
    serial_ += 2;
    std::string unsent =
        signalOf(serial_ - 1, "Take", message.signature, message.body) + signalOf(serial_, "End", "", "");
    std::optional<std::expected<BusMessage, BusError>> taken;
    try {
      for (;;) {
        send(unsent);
        auto arrival = socket_->step();
        if (!arrival) {
          if (unsent.empty()) socket_->sleep(socket_->interest());
          continue;
        }
        if (!arrival->message) continue;
        try {
          BusMessage message = platform::detail::decode(arrival->message.get());
          if (message.member == "End") return taken;
          taken = std::move(message);
        } catch (const BusError& error) {
          taken = std::unexpected(error);
        }
      }
    } catch (const BusError&) {
      // The connection let the bus go: a header that it could not read.
      connect();
      return std::nullopt;
    }
  }

 private:
  void connect() {
    socket_.reset();
    if (peer_ >= 0) close(peer_);
    socket_.emplace();
    peer_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    require(peer_ >= 0, "a connection to the bus");
    Wire fields;
    fields.field(5, 'u').uint32(1);
    fields.field(7, 's').string("org.freedesktop.DBus");
    fields.field(8, 'g').signature("s");
    Wire name;
    name.string(":1.1");
    std::string unsent = "DATA\r\nOK 0123456789abcdef0123456789abcdef\r\nAGREE_UNIX_FD\r\n" +
                         messageOf(2, ++serial_, fields, name.bytes);
    while (!socket_->isDrained() || !unsent.empty()) {
      send(unsent);
      socket_->step();
    }
  }

  /// Writes what the socket takes, and reads away what our side sent.
  void send(std::string& unsent) const {
    char read[4096];
    while (::read(peer_, read, sizeof read) > 0) {
    }
    const ssize_t sent = unsent.empty() ? 0 : ::send(peer_, unsent.data(), unsent.size(), MSG_NOSIGNAL);
    if (sent > 0) unsent.erase(0, static_cast<std::size_t>(sent));
  }

  int listener_ = -1;
  int peer_ = -1;
  std::uint32_t serial_ = 0;
  std::optional<platform::detail::BusSocket> socket_;
};

/// Follows values in the order that the decoder takes them, each after what it holds, and tells whether what
/// they take in memory so far ever passed the budget: each takes a value's own size, its signature and its
/// text.
class Tally {
 public:
  void add(const BusValue& value) {
    const std::string& signature = value.signature();
    if (signature != "ay" && std::string_view("a({v").contains(signature[0]))
      for (const BusValue& element : value.elements()) add(element);
    charge(value);
  }

  /// Counts the value without its elements.
  void charge(const BusValue& value) {
    const std::string& signature = value.signature();
    weight_ += sizeof(BusValue) + signature.size() + heldBytes(value);
    brought_ += busBytes(value);
    passed_ = passed_ || weight_ > platform::mostValueBytesOfAnyMessage +
                                       platform::mostValueBytesPerMessageByte * brought_;
  }

  bool passed() const { return passed_; }

 private:
  static std::size_t heldBytes(const BusValue& value) {
    if (value.signature() == "ay") return value.asBytes().size();
    return std::string_view("sog").contains(value.signature()[0]) ? value.asString().size() : 0;
  }

  /// Without padding, and without its elements.
  static std::size_t busBytes(const BusValue& value) {
    const std::string& signature = value.signature();
    if (signature == "ay") return 4 + value.asBytes().size();
    switch (signature[0]) {
      case 'g': return value.asString().size() + 2;
      case 's':
      case 'o': return value.asString().size() + 5;
      case 'v': return signatureOf(value.elements()).size() + 2;
      case '(':
      case '{': return 0;
      case 'y': return 1;
      case 'n':
      case 'q': return 2;
      case 'x':
      case 't':
      case 'd': return 8;
      default: return 4;
    }
  }

  std::size_t weight_ = 0;
  std::size_t brought_ = 0;
  bool passed_ = false;
};

std::optional<std::string> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    unsigned value = 0;
    const char* end = hex.data() + 2 * at + 2;
    if (std::from_chars(hex.data() + 2 * at, end, value, 16).ptr != end) return std::nullopt;
    bytes[at] = static_cast<char>(value);
  }
  return bytes;
}

/// The boundary that a value of this type starts on.
std::size_t alignmentOf(char type) {
  if (std::string_view("xtd({").contains(type)) return 8;
  if (std::string_view("nq").contains(type)) return 2;
  return std::string_view("ygv").contains(type) ? 1 : 4;
}

/// The length of the one complete type that a signature starts with, or 0 if it starts with none.
std::size_t typeLength(std::string_view signature) {
  if (signature.starts_with('a')) {
    const std::size_t element = typeLength(signature.substr(1));
    return element == 0 ? 0 : 1 + element;
  }
  if (signature.starts_with('(') || signature.starts_with('{')) {
    const char close = signature[0] == '(' ? ')' : '}';
    for (std::size_t at = 1; at < signature.size();) {
      if (signature[at] == close) return at + 1;
      const std::size_t field = typeLength(signature.substr(at));
      if (field == 0) return 0;
      at += field;
    }
    return 0;
  }
  return !signature.empty() && std::string_view("ybnqiuxtdhsogv").contains(signature[0]) ? 1 : 0;
}

/// What an array of copies may come to, far past the budget of the values of its densest element.
constexpr std::size_t mostArrayBytes = 4UZ * 1024 * 1024;

/// The message of the input: either its signature and body, or an array of copies.
std::optional<Message> messageOf(std::string_view input, std::optional<std::size_t> copies = {}) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find(' ', start), input.size());
    words.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  // A signature has at most 255 characters.
  if ((words.size() != 2 && words.size() != 3) || words[0].size() >= 255) return std::nullopt;
  auto bytes = fromHex(words.back());
  if (!bytes) return std::nullopt;
  if (words.size() == 2) return Message{.signature = std::string(words[0]), .body = std::move(*bytes)};

  const std::string_view type = words[0];
  std::size_t count = 0;
  // An `ay` is one value, however long.
  if (bytes->empty() || type.empty() || typeLength(type) != type.size() || type == "y" ||
      std::from_chars(words[1].data(), words[1].data() + words[1].size(), count).ptr !=
          words[1].data() + words[1].size())
    return std::nullopt;
  // Each copy starts on the same boundary, so that each reads as the first if that reads to its end; the last
  // has no padding after it, which an array does not hold.
  Message message{.signature = 'a' + std::string(type), .element = std::move(*bytes)};
  message.stride = (message.element.size() + 7) / 8 * 8;
  message.copies = std::min(copies.value_or(count), mostArrayBytes / message.stride);
  Wire wire;
  wire.uint32(static_cast<std::uint32_t>(
      message.copies == 0 ? 0 : (message.copies - 1) * message.stride + message.element.size()));
  wire.align(alignmentOf(type[0]));
  const std::size_t start = wire.bytes.size();
  for (std::size_t copy = 0; copy < message.copies; ++copy) {
    wire.bytes.resize(start + copy * message.stride);
    wire.bytes += message.element;
  }
  message.body = std::move(wire.bytes);
  return message;
}

/// The values of one copy, if each copy of the element reads as they do: those of the first read to its end,
/// and what lies between copies only aligns the next.
std::optional<BusValues> valuesOfEachCopy(PlayedBus& bus, std::string_view input, const Message& message) {
  const std::size_t boundary = alignmentOf(message.signature[1]);
  if ((message.element.size() + boundary - 1) / boundary * boundary != message.stride) return std::nullopt;
  const auto delivered = bus.deliver(*messageOf(input, 1));
  if (!delivered || !*delivered) return std::nullopt;
  return (*delivered)->arguments.front().elements();
}

}  // namespace

bool fuzz(std::string_view input) {
  static PlayedBus bus;
  const std::optional<Message> message = messageOf(input);
  if (!message) return false;
  const auto delivered = bus.deliver(*message);
  if (!delivered) return false;
  const std::optional<BusValues> each =
      message->copies > 1 ? valuesOfEachCopy(bus, input, *message) : std::nullopt;

  if (!*delivered) {
    if (delivered->error().name() != BusError::limitsExceeded) {
      require(!each, "copies of an element that decodes decode, unless there are too many");
      return false;
    }
    // Only an array of copies comes near the budget, and only a repeated one tells what the values so far
    // are.
    require(message->copies > 0, "a message of a few kilobytes is never refused for its size");
    if (!each) return false;
    Tally tally;
    for (std::size_t copy = 0; copy < message->copies; ++copy)
      for (const BusValue& value : *each) tally.add(value);
    tally.charge(BusValue::array(message->signature.substr(1), {}));
    require(tally.passed(), "a message is refused for its size only when its values pass the budget");
    return false;
  }

  const BusValues& arguments = (*delivered)->arguments;
  require(signatureOf(arguments) == message->signature, "the values have the message's signature");
  Tally tally;
  for (const BusValue& argument : arguments) tally.add(argument);
  require(!tally.passed(), "values past the budget are refused");
  if (each) {
    const BusValues& all = arguments.front().elements();
    require(all.size() == message->copies * each->size(), "each copy reads as the first");
    for (std::size_t at = 0; at < all.size(); ++at)
      require(all[at] == (*each)[at % each->size()], "each copy reads as the first");
  }
  return true;
}

}  // namespace quorvo::test
