/*
 * Appends response output in order, converting each `Output` to an `Input`.
 */
#include "ai/model/responses/request/input/InputList.h"

namespace quorvo::QuorvoAIAPI::Responses {

void InputList::append(const std::vector<Output>& output) { insert(end(), output.begin(), output.end()); }

}  // namespace quorvo::QuorvoAIAPI::Responses
