/*
 * Builds very large JSON texts in memory, decodes them and measures what arrives. One kind is a
 * few items with huge strings, the other a great many small nested objects, so both size and
 * structure are put to the test. The checks add up string lengths or look at the last element, so
 * a result that was cut short would show.
 */
#include <fmt/format.h>

#include "ai/model/responses/events/StreamingEvent.h"
#include "tests/support/model/WireCases.h"

// The largest documents that the service really sends decode within the budget of structure that holds back
// dense ones.
namespace quorvo::QuorvoAIAPI {
namespace {

using namespace test;
using Responses::Output;
using Responses::Response;
using Lifecycle = StreamingEvent::Response::ResponseLifecycle;

// The output argument is the inside of the array: items separated by commas, without a leading
// one.
std::string responseWith(const std::string& output) {
  return R"({"id": "r", "object": "response", "model": "m", "status": "completed", "created_at": 1,
             "parallel_tool_calls": true, "output": [)" +
         output + "]}";
}

/// Five generated images of 4 MB each, in base64.
std::string images() {
  std::string output;
  for (int index = 0; index < 5; ++index) {
    // Doubled braces are fmt's way to write a single one. The text stops inside the result string,
    // which the next statement fills and closes.
    output +=
        fmt::format(R"({}{{"type": "image_generation_call", "id": "i{}", "status": "completed", "result": ")",
                    index ? "," : "", index);
    // This counts characters of base64, not bytes of the decoded image: 5 times 4,000,000 gives
    // the 20,000,000 expected below.
    output.append(4'000'000, index % 2 ? 'A' : '/') += R"("})";
  }
  return output;
}

// For token 3999 and rank 19 this gives "w3999_19", -19.25 and the last bytes 57 and 57. The
// remainder keeps those two between 48 and 57, within the range of a byte.
std::string alternative(int token, int rank) {
  return fmt::format(R"({{"token": "w{}_{}", "logprob": -{}.25, "bytes": [119, {}, {}]}})", token, rank, rank,
                     48 + token % 10, 48 + rank % 10);
}

/// A message of 4,000 tokens, each with its 20 likeliest alternatives.
std::string messageWithAlternatives() {
  std::string logprobs;
  // This makes 4,000 times 20, or 80,000, alternatives, each an object with an array of its own.
  for (int token = 0; token < 4'000; ++token) {
    std::string alternatives;
    for (int rank = 0; rank < 20; ++rank) alternatives += (rank ? "," : "") + alternative(token, rank);
    logprobs += fmt::format(R"({}{{"token": "w{}", "logprob": -0.5, "bytes": [119], "top_logprobs": [{}]}})",
                            token ? "," : "", token, alternatives);
  }
  return R"({"type": "message", "id": "m", "role": "assistant", "status": "completed", "content": [
            {"type": "output_text", "text": "w", "annotations": [], "logprobs": [)" +
         logprobs + "]}]}";
}

// Items of other kinds add nothing, so an image decoded as something else lowers the sum.
std::size_t imageBytes(const Response& response) {
  std::size_t bytes = 0;
  for (const Output& item : response.output.value())
    if (const auto* image = item.as<Output::ToolCall::ImageGeneration>()) bytes += image->result.size();
  return bytes;
}

TEST(LargeDocuments, DecodeWithinTheBudget) {
  EXPECT_EQ(imageBytes(decoded<Response>(responseWith(images()))), 20'000'000UZ) << "a whole answer";

  // The same images sit one level deeper here, as the response inside an event.
  const auto event = decoded<StreamingEvent>(R"({"type": "response.completed", "sequence_number": 9,
      "response": )" + responseWith(images()) +
                                             "}");
  ASSERT_TRUE(event.is<Lifecycle>());
  EXPECT_EQ(imageBytes(event.as<Lifecycle>()->event().response), 20'000'000UZ) << "a completed response";

  const auto answer = decoded<Response>(responseWith(messageWithAlternatives()));
  const auto* message = answer.output.value().at(0).as<Output::Message>();
  // The pointer is null if the item is not a message, so the test must stop here before using it.
  ASSERT_TRUE(message);
  const auto* text = message->content.at(0).as<Output::Message::Content::Text>();
  ASSERT_TRUE(text && text->logprobs);
  ASSERT_EQ(text->logprobs->size(), 4'000UZ);
  EXPECT_EQ(text->logprobs->back().topLogprobs.size(), 20UZ);
  // The last alternative of the last token shows that the list was read to its end.
  EXPECT_EQ(text->logprobs->back().topLogprobs.back().token, "w3999_19");
}

}  // namespace
}  // namespace quorvo::QuorvoAIAPI
