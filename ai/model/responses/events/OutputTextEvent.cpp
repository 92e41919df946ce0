#include "ai/model/responses/events/OutputTextEvent.h"

namespace quorvo::QuorvoAIAPI::detail {

constinit const json::Fields<OutputTextDelta> OutputTextDelta::codingKeys = {
    decodeOnly<&OutputTextDelta::itemID>("item_id"),
    decodeOnly<&OutputTextDelta::outputIndex>("output_index"),
    decodeOnly<&OutputTextDelta::contentIndex>("content_index"),
    decodeOnly<&OutputTextDelta::delta>("delta"),
    decodeOnly<&OutputTextDelta::sequenceNumber>("sequence_number"),
    decodeOnly<&OutputTextDelta::logprobs>("logprobs"),
};

constinit const json::Fields<OutputTextDone> OutputTextDone::codingKeys = {
    decodeOnly<&OutputTextDone::itemID>("item_id"),
    decodeOnly<&OutputTextDone::outputIndex>("output_index"),
    decodeOnly<&OutputTextDone::contentIndex>("content_index"),
    decodeOnly<&OutputTextDone::text>("text"),
    decodeOnly<&OutputTextDone::sequenceNumber>("sequence_number"),
    decodeOnly<&OutputTextDone::logprobs>("logprobs"),
};

OutputTextEvent OutputTextEvent::decode(const json::Decoder& in) {
  if (in.decode<OutputTextType>("type") == OutputTextType::done) return in.as<Done>();
  return in.as<Delta>();
}

}  // namespace quorvo::QuorvoAIAPI::detail
