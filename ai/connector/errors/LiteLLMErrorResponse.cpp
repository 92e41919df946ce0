/*
 * Decodes the proxy's envelope by hand, since the user info can be composed only once the members
 * are read. The inner error describes itself, and the envelope then takes over that user info.
 */
#include "ai/connector/errors/LiteLLMErrorResponse.h"

#include "ai/connector/TextList.h"
#include "platform/json/Coding.h"

namespace quorvo {

detail::LiteLLMError detail::LiteLLMError::decode(const json::Decoder& in) {
  LiteLLMError error;
  error.type = in.decodeIfPresent<std::string>("type");
  error.code = in.decodeIfPresent<std::string>("code");
  error.message = in.decodeIfPresent<std::string>("message");

  // Code "429", message "Slow down" and type "limit" give "429 Slow down (type: limit)".
  TextList description(" ");
  description.add(error.code).add(error.message).add(error.type, "(type: ", ")");
  error.setUserInfo(platform::describedAs(std::move(description).text()));
  return error;
}

LiteLLMErrorResponse LiteLLMErrorResponse::decode(const json::Decoder& in) {
  LiteLLMErrorResponse envelope;
  envelope.error = in.decode<Error>("error");
  envelope.setUserInfo(envelope.error.errorUserInfo());
  return envelope;
}

}  // namespace quorvo
