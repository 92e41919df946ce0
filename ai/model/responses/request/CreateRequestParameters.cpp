/*
 * Ties the body of a create request to its JSON keys through one table. Most entries bind a member
 * directly. Two use the functions above the table: `model` is read as a string and assigned, and
 * `conversation` has no member to bind.
 */
#include "ai/model/responses/request/CreateRequestParameters.h"

#include "ai/model/responses/request/Conversation.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace {

using Parameters = CreateRequestParameters;

// The value is read as a JSON string first, and `Model` is then assigned from it.
void readModel(const json::Decoder& in, Parameters& parameters) { parameters.model = in.as<std::string>(); }

void writeModel(json::Encoder& out, const json::Key& key, const Parameters& parameters) {
  out.member(key, parameters.model);
}

/// Callers cannot set a conversation, so a decoded one is checked and dropped.
void checkConversation(const json::Decoder& in, Parameters&) { in.as<Conversation>(); }

}  // namespace

// `conversation` has a `read` but no `write`, so a body decoded with one and encoded again comes
// out without it. `constinit` guarantees that the table is ready before any dynamic
// initialization, so initializers of other statics can use it in any order.
constinit const json::Fields<Parameters> Parameters::codingKeys = {
    {.key = "model", .isRequired = true, .read = readModel, .write = writeModel},
    field<&Parameters::input>("input"),
    field<&Parameters::instructions>("instructions"),
    field<&Parameters::contextManagement>("context_management"),
    field<&Parameters::reasoning>("reasoning"),
    {.key = "conversation", .read = checkConversation},
    field<&Parameters::previousResponseID>("previous_response_id"),
    field<&Parameters::text>("text"),
    field<&Parameters::include>("include"),
    field<&Parameters::tools>("tools"),
    field<&Parameters::toolChoice>("tool_choice"),
    field<&Parameters::maxToolCalls>("max_tool_calls"),
    field<&Parameters::parallelToolCalls>("parallel_tool_calls"),
    field<&Parameters::serviceTier>("service_tier"),
    field<&Parameters::store>("store"),
    field<&Parameters::truncation>("truncation"),
    field<&Parameters::metadata>("metadata"),
    field<&Parameters::maxOutputTokens>("max_output_tokens"),
    field<&Parameters::temperature>("temperature"),
    field<&Parameters::topP>("top_p"),
    field<&Parameters::topLogprobs>("top_logprobs"),
    field<&Parameters::background>("background"),
    field<&Parameters::stream>("stream"),
    field<&Parameters::streamOptions>("stream_options"),
};

}  // namespace quorvo::QuorvoAIAPI::Responses
