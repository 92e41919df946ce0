/*
 * Turns calls, replies and refusals into sd-bus messages, and arriving messages back into values.
 * Encoding follows each value's signature, with `append` recursing through containers; a call is
 * measured beforehand by the D-Bus layout, so one that is too large is refused before a message
 * exists. Decoding runs the other way, with `readAll` and `readContainer` calling each other, and
 * one `Budget` passed down the recursion limits the memory that a message's values take. Failures
 * of sd-bus become `BusError` in `checked`.
 */
#include "platform/bus/BusCoding.h"

#include <fmt/format.h>
#include <systemd/sd-bus.h>

#include <system_error>

#include "platform/base/Limits.h"
#include "platform/base/Text.h"

namespace quorvo::platform::detail {
namespace {

// sd-bus gives null for a header field that the message lacks.
std::string textOf(const char* text) { return text ? text : ""; }

/// Calls `use` with a zero of the type that sd-bus takes for an integer's type code.
template <class Use>
auto withIntegerType(char type, Use use) {
  switch (type) {
    case 'y': return use(std::uint8_t());
    case 'n': return use(std::int16_t());
    case 'q': return use(std::uint16_t());
    case 'i':
    case 'h': return use(std::int32_t());
    case 'u': return use(std::uint32_t());
    // Both 64-bit types, 'x' and 't', land here: they have the same size, and only the reading of
    // the top bit differs.
    default: return use(std::int64_t());
  }
}

/// The boundary that a value of this type starts on, which for a type of fixed size is also its size.
std::size_t alignmentOf(char type) {
  switch (type) {
    case 'y':
    case 'g':
    case 'v': return 1;
    case 'n':
    case 'q': return 2;
    case 'x':
    case 't':
    case 'd':
    case '(':
    case '{': return 8;
    // Strings, object paths and arrays land here because they start with a 32-bit length.
    default: return 4;
  }
}

std::size_t aligned(std::size_t offset, std::size_t alignment) {
  // Rounds up to a multiple: 13 at alignment 8 gives 20 / 8 * 8 = 16, and 16 stays 16.
  return (offset + alignment - 1) / alignment * alignment;
}

bool hasElements(const std::string& signature) {
  // An `ay` is held as one block of bytes, so it has no elements to walk.
  return signature != "ay" && std::string_view("a({v").contains(signature[0]);
}

/// The bytes of a value on the bus, without padding and without those of its elements.
std::size_t ownSize(const BusValue& value) {
  const std::string& signature = value.signature();
  switch (signature[0]) {
    case 's':
    case 'o': return 4 + value.asString().size() + 1;
    case 'g': return 1 + value.asString().size() + 1;
    case 'a': return 4 + (signature == "ay" ? value.asBytes().size() : 0);
    // A variant carries the signature of its content: a length byte, the text and a NUL, so 3
    // bytes around a single string.
    case 'v': return 1 + signatureOf(value.elements()).size() + 1;
    case '(':
    case '{': return 0;
    default: return alignmentOf(signature[0]);
  }
}

/// Where a value ends in a message when it comes after `offset`.
std::size_t endOf(const BusValue& value, std::size_t offset) {
  const std::string& signature = value.signature();
  offset = aligned(offset, alignmentOf(signature[0]));
  // The elements of an array start on their own boundary, past its length.
  if (signature[0] == 'a') offset = aligned(offset + 4, alignmentOf(signature[1])) - 4;
  // An `ax` with one element at offset 0 comes here at 4, moves to 8, and its element ends at 16.
  // The padding counts even for an empty array.
  offset += ownSize(value);
  if (hasElements(signature))
    for (const BusValue& element : value.elements()) offset = endOf(element, offset);
  return offset;
}

/// Of a header, `yyyyuua(yv)`, whose fields hold these texts. Each counts as a string, the longest kind.
std::size_t headerSize(std::initializer_list<std::string_view> fields) {
  // The 12 fixed bytes, then the 4 of the length of the field array.
  std::size_t size = 16;
  // The first 4 bytes are the field's code and its variant signature, the next 4 the text's
  // length, and the 1 its NUL. A text of 3 bytes at 16 ends at 28, so the next field starts at 32.
  for (std::string_view text : fields) size = aligned(size, 8) + 4 + 4 + text.size() + 1;
  return aligned(size, 8);
}

/// Sending a longer message would cost the connection, and every call in flight on it.
void checkSize(std::size_t header, const BusValues& arguments) {
  // The header ends on a multiple of 8, the largest alignment, so the arguments pad as they would
  // from offset zero.
  std::size_t size = header;
  for (const BusValue& argument : arguments) size = endOf(argument, size);
  if (size > mostSentMessageBytes)
    throw BusError(BusError::limitsExceeded,
                   fmt::format("The message is too large for the session bus: it takes {} bytes, and the bus "
                               "carries at most {}.",
                               size, mostSentMessageBytes));
}

/// What a value holds beside itself: the bytes of a text or of an `ay`.
std::size_t heldSize(const BusValue& value) {
  const std::string& signature = value.signature();
  if (signature == "ay") return value.asBytes().size();
  return std::string_view("sog").contains(signature[0]) ? value.asString().size() : 0;
}

/// Weighs the values decoded from one message against the bytes that they brought.
class Budget {
 public:
  /// Throws once the values so far take more than `platform/base/Limits.h` allows.
  void charge(const BusValue& value) {
    // The object itself is weighed too: a `y` brings one byte but takes a whole `BusValue`.
    weight_ += sizeof(BusValue) + value.signature().size() + heldSize(value);
    // `readAll` charges elements on their own, so a container adds only its own bytes and nothing
    // counts twice.
    brought_ += ownSize(value);
    if (weight_ > mostValueBytesOfAnyMessage + mostValueBytesPerMessageByte * brought_)
      throw BusError(BusError::limitsExceeded,
                     "A bus message was refused for its size: its values would take too much memory.");
  }

 private:
  std::size_t weight_ = 0;
  std::size_t brought_ = 0;
};

void append(sd_bus_message* message, const BusValue& value);

// `contents` is the signature inside the container, without brackets or the leading 'a'. If an
// element throws, the container stays open, and `withArguments` drops the whole message.
void appendContainer(sd_bus_message* message, char type, const std::string& contents, const BusValue& value) {
  checked(sd_bus_message_open_container(message, type, contents.c_str()));
  for (const BusValue& element : value.elements()) append(message, element);
  checked(sd_bus_message_close_container(message));
}

template <class T>
void appendBasic(sd_bus_message* message, char type, T value) {
  checked(sd_bus_message_append_basic(message, type, &value));
}

void appendText(sd_bus_message* message, char type, const std::string& text) {
  // The bus drops a connection that sends such a text, and a NUL would cut it short.
  if (text.contains('\0') || !isValidUTF8(text) ||
      (type == 'o' && !sd_bus_object_path_is_valid(text.c_str())))
    throw BusError(BusError::invalidArgs, "A text cannot be sent on the bus.");
  checked(sd_bus_message_append_basic(message, type, text.c_str()));
}

void append(sd_bus_message* message, const BusValue& value) {
  const std::string& signature = value.signature();
  if (signature == "ay") {
    std::string_view bytes = value.asBytes().view();
    checked(sd_bus_message_append_array(message, 'y', bytes.data(), bytes.size()));
    return;
  }
  switch (char type = signature[0]) {
    case 'a': return appendContainer(message, type, signature.substr(1), value);
    case '(':
    case '{':
      // sd-bus calls these 'r' and 'e' and takes the signature without its brackets: `{sv}` opens
      // an 'e' with `sv`.
      return appendContainer(message, type == '(' ? 'r' : 'e', signature.substr(1, signature.size() - 2),
                             value);
    case 'v': return appendContainer(message, type, signatureOf(value.elements()), value);
    case 's':
    case 'o':
    case 'g': return appendText(message, type, value.asString());
    // sd-bus reads a boolean through a pointer to int, so passing a `bool` would make it read past
    // the value.
    case 'b': return appendBasic<int>(message, type, value.asBoolean());
    case 'd': return appendBasic(message, type, value.asDouble());
    default:
      // The zero passed in serves only to name the type. The cast gives the value the exact width
      // that sd-bus reads at the pointer.
      return withIntegerType(
          type, [&]<class T>(T) { appendBasic(message, type, static_cast<T>(value.asInteger())); });
  }
}

RawMessage withArguments(sd_bus_message* made, const BusValues& arguments) {
  // Takes ownership before anything is appended, so a throw from `append` still releases the
  // message.
  RawMessage message(made);
  for (const BusValue& argument : arguments) append(made, argument);
  return message;
}

BusValues readAll(sd_bus_message* message, Budget& budget);

template <class T>
T readBasic(sd_bus_message* message, char type) {
  T value{};
  checked(sd_bus_message_read_basic(message, type, &value));
  return value;
}

BusValue readBytes(sd_bus_message* message) {
  const void* bytes = nullptr;
  std::size_t size = 0;
  checked(sd_bus_message_read_array(message, 'y', &bytes, &size));
  // The block belongs to the message, so the value needs its own copy.
  return BusValue::bytes(Data(std::string(static_cast<const char*>(bytes), size)));
}

BusValue readContainer(sd_bus_message* message, char type, const std::string& contents, Budget& budget) {
  if (type == 'a' && contents == "y") return readBytes(message);
  checked(sd_bus_message_enter_container(message, type, contents.c_str()));
  BusValues elements = readAll(message, budget);
  // sd-bus refuses to leave a container with unread elements; `readAll` returns only once it has
  // reached the end.
  checked(sd_bus_message_exit_container(message));
  // The element type comes from `contents`, not from the elements, so an empty array keeps its
  // signature.
  if (type == 'a') return BusValue::array(contents, std::move(elements));
  if (type == 'r') return BusValue::structure(std::move(elements));
  // Puts back the braces that sd-bus leaves out: an 'e' with `sv` becomes `{sv}`.
  return {type == 'e' ? "{" + contents + "}" : "v", std::move(elements)};
}

BusValue::Content readContent(sd_bus_message* message, char type) {
  switch (type) {
    case 's':
    case 'o':
    // The pointer leads into the message, and `textOf` copies the text so that it outlives it.
    case 'g': return textOf(readBasic<const char*>(message, type));
    case 'b': return readBasic<int>(message, type) != 0;
    case 'd': return readBasic<double>(message, type);
    default:
      // A 't' above the signed range keeps its bits but turns negative: 2^64 - 1 arrives as -1.
      return withIntegerType(type, [&]<class T>(T) -> std::int64_t { return readBasic<T>(message, type); });
  }
}

/// The recursion is as deep as the bus lets containers nest.
BusValues readAll(sd_bus_message* message, Budget& budget) {
  BusValues values;
  char type = 0;
  const char* contents = nullptr;
  // Peeking gives 0 at the end of the current container, or of the message at the top level. For a
  // basic type it leaves `contents` null.
  while (checked(sd_bus_message_peek_type(message, &type, &contents)) > 0) {
    values.push_back(contents ? readContainer(message, type, contents, budget)
                              : BusValue(std::string(1, type), readContent(message, type)));
    // Charging after each value refuses an oversized message partway, before the rest of it takes
    // memory.
    budget.charge(values.back());
  }
  return values;
}

}  // namespace

void ReleaseMessage::operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }

int checked(int result) {
  // Positive results carry meaning, as for `sd_bus_message_peek_type`, so they are handed back
  // unchanged.
  if (result >= 0) return result;
  // sd-bus returns negated errno values; these two mean that the connection is gone, not that the
  // message was bad.
  bool isLost = result == -ECONNRESET || result == -ENOTCONN;
  throw BusError(isLost ? BusError::disconnected : BusError::invalidArgs,
                 "A bus message failed: " + std::generic_category().message(-result));
}

RawMessage encodeCall(sd_bus* bus, const BusCall& call) {
  checkSize(
      headerSize({call.destination, call.path, call.interface, call.method, signatureOf(call.arguments)}),
      call.arguments);
  sd_bus_message* message = nullptr;
  checked(sd_bus_message_new_method_call(bus, &message, call.destination.c_str(), call.path.c_str(),
                                         call.interface.c_str(), call.method.c_str()));
  return withArguments(message, call.arguments);
}

RawMessage encodeReply(sd_bus_message* call, const BusValues& arguments) {
  sd_bus_message* message = nullptr;
  checked(sd_bus_message_new_method_return(call, &message));
  return withArguments(message, arguments);
}

RawMessage encodeRefusal(sd_bus_message* call, const BusError& error) {
  sd_bus_message* message = nullptr;
  // The description goes in as an argument of "%s", so a percent sign in it is not taken for a
  // format. Its UTF-8 is repaired first because the bus accepts no other text.
  checked(sd_bus_message_new_method_errorf(call, &message, error.name().c_str(), "%s",
                                           repairedUTF8(error.localizedDescription()).c_str()));
  return RawMessage(message);
}

BusMessage decode(sd_bus_message* message) {
  // An error reply leaves here as an exception, before its arguments are read. Without a message,
  // the error's name serves as the description.
  if (const sd_bus_error* error = sd_bus_message_get_error(message))
    throw BusError(textOf(error->name), textOf(error->message ? error->message : error->name));
  Budget budget;
  // Reading the arguments moves the message's read position to its end, so a second decode would
  // find none unless the message is rewound.
  return {.sender = textOf(sd_bus_message_get_sender(message)),
          .path = textOf(sd_bus_message_get_path(message)),
          .interface = textOf(sd_bus_message_get_interface(message)),
          .member = textOf(sd_bus_message_get_member(message)),
          .arguments = readAll(message, budget)};
}

}  // namespace quorvo::platform::detail
