/*
 * Converts JavaScript values to C++ integers and text, and platform errors to a single message.
 * The coercions may run a script's own `valueOf` or `toString`, which is how they can throw.
 */
#include "binding/Conversions.h"

namespace quorvo {

std::optional<std::int64_t> toInteger(Napi::Value value) {
  napi_value number = nullptr;
  if (napi_coerce_to_number(value.Env(), value, &number) != napi_ok) return std::nullopt;
  return Napi::Number(value.Env(), number).Int64Value();
}

std::optional<std::string> toText(Napi::Value value) {
  napi_value string = nullptr;
  if (napi_coerce_to_string(value.Env(), value, &string) != napi_ok) return std::nullopt;
  std::string text = Napi::String(value.Env(), string);
  // Without a NUL, `find` gives `npos` and the whole text is kept; "ab\0cd" becomes "ab".
  return text.substr(0, text.find('\0'));
}

std::string localizedErrorDescription(const platform::Error& error) {
  std::string text = error.localizedDescription();
  for (const char* key :
       {platform::NSLocalizedFailureReasonErrorKey, platform::NSLocalizedRecoverySuggestionErrorKey})
    if (auto part = error.userInfoValue<std::string>(key)) text += ' ' + *part;
  // Recurses down the chain: "A" with reason "B" over an error "C" gives "A B C".
  if (auto underlying = error.userInfoValue<AnyError>(platform::NSUnderlyingErrorKey))
    text += ' ' + localizedErrorDescription(**underlying);
  return text;
}

std::string errorText(const platform::Error& error) {
  return error.localizedDescription().empty() ? "Unknown error happened" : localizedErrorDescription(error);
}

}  // namespace quorvo
