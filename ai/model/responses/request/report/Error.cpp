/*
 * Binds the code and message of a failed response to their JSON keys, for decoding only.
 */
#include "ai/model/responses/request/report/Error.h"

namespace quorvo::QuorvoAIAPI::Responses {

constinit const json::Fields<Error> Error::codingKeys = {
    decodeOnly<&Error::code>("code"),
    decodeOnly<&Error::message>("message"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
