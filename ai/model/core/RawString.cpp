/*
 * Makes the owned copies of unknown raw strings and reports those that a strict enumeration
 * refuses.
 */
#include "ai/model/core/RawString.h"

#include <fmt/core.h>

#include "platform/base/TypeName.h"

namespace quorvo::QuorvoAIAPI::detail {

RawText RawText::copying(std::string_view text) {
  RawText raw;
  raw.owned_ = new std::string(text);
  // Views the owned copy, as the argument's characters may not outlive this call.
  raw.text_ = *raw.owned_;
  return raw;
}

void failUnknownRawValue(const json::Decoder& in, const std::type_info& cases) {
  // `DetailCases` is reported as "Detail".
  std::string name = platform::unqualifiedName(cases);
  in.failCorrupted(fmt::format("Cannot initialize {} from invalid String value {}",
                               name.substr(0, name.rfind("Cases")), in.string()));
}

}  // namespace quorvo::QuorvoAIAPI::detail
