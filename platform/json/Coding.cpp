/*
 * Converts Data, Date and URL from their JSON form, and Data and Date back to it. A value is
 * assigned only once its text has parsed.
 */
#include "platform/json/Coding.h"

#include "platform/base/Base64.h"

namespace quorvo::platform::json {

void Coder<Data>::read(const Decoder& in, Data& value) {
  std::optional<Data> bytes = base64Decode(in.string());
  if (!bytes) in.failCorrupted("Encountered Data is not valid Base64.");
  value = std::move(*bytes);
}

void Coder<Data>::write(Encoder& out, const Data& value) { out.string(base64Encode(value.view())); }

void Coder<Date>::read(const Decoder& in, Date& value) {
  // With an epoch of 1000, the number 5 becomes 1005 seconds since 1970, and write subtracts the
  // 1000 again.
  value = dateSince1970(in.number() + in.options().epochSince1970());
}

void Coder<Date>::write(Encoder& out, Date value) {
  out.number(secondsSince1970(value) - out.options().epochSince1970());
}

void Coder<URL>::read(const Decoder& in, URL& value) {
  std::optional<URL> url = URL::parse(in.string());
  if (!url) in.failCorrupted("Invalid URL string.");
  value = std::move(*url);
}

}  // namespace quorvo::platform::json
