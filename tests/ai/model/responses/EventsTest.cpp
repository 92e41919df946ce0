/*
 * Decodes responses and streaming events from JSON text and checks the resulting objects, the
 * refusals and the platform error made from an error event. responseWith writes a minimal response
 * with room for extra members, and eventOfType wraps it in one body that suits the different event
 * kinds, so that a test changes just the type string. Text that should be accepted goes through
 * decoded, and text that should fail goes through expectRefused together with the failure and its
 * path. The tests share no state.
 */
#include "ai/model/responses/events/StreamingEvent.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI {

namespace {

using namespace test;
using Responses::Response;
using OutputText = StreamingEvent::Response::OutputText;
using Lifecycle = StreamingEvent::Response::ResponseLifecycle;
using StreamError = StreamingEvent::Response::Error;
using ImageGeneration = StreamingEvent::ImageGeneration;

// The members are spliced in behind the last fixed one, so a non-empty argument must begin with a
// comma. The default leaves out output and the other optional members.
std::string responseWith(const std::string& members = "") {
  return R"({"id": "r", "model": "m", "status": "queued", "created_at": 1.5, "parallel_tool_calls": true)" +
         members + "}";
}

/// Has the members of every kind of event.
std::string eventOfType(std::string_view type) {
  // The type goes into the text unescaped, so it must need no JSON escaping. Members that a kind
  // does not read are ignored, which lets one body serve text, lifecycle, error and image events
  // alike.
  return R"({"type": ")" + std::string(type) + R"(", "response": )" + responseWith() +
         R"(, "sequence_number": 0,
      "item_id": "i", "delta": "He", "text": "Hello", "b64_json": "*", "background": "auto", "created_at": 2,
      "output_format": "png", "partial_image_index": 3, "quality": "hd", "size": "auto"})";
}

TEST(Response, ReadsEveryMemberUnderItsWireKey) {
  const auto response = decoded<Response>(responseWith(R"(, "conversation": {"id": "c"}, "completed_at": 2,
      "incomplete_details": {"reason": "max_output_tokens"}, "instructions": "i", "tool_choice": "auto",
      "tools": [{"type": "apply_patch"}], "max_output_tokens": 3, "max_tool_calls": 4,
      "previous_response_id": "p", "prompt": {"id": "p"}, "prompt_cache_key": "k",
      "prompt_cache_retention": "24h", "reasoning": {}, "service_tier": "auto", "temperature": 0.5, "text": {},
      "logprobs": 5, "top_logprobs": 6, "top_p": 0.25, "truncation": "auto", "metadata": {"user_ref": "u"},
      "error": {"code": "server_error", "message": "m"}, "background": false)"));
  // The wire time is in seconds since 1970, and its fraction must survive.
  EXPECT_EQ(response.createdAt, platform::dateSince1970(1.5));
  EXPECT_EQ(response.previousResponseID, "p");
  EXPECT_EQ(response.logprobs, 5);
  EXPECT_EQ(response.topP, 0.25);
  EXPECT_EQ(response.metadata.value().at("user_ref"), "u");
  EXPECT_TRUE(response.tools.value().at(0).is<Responses::Tool::ApplyPatch>());
  // A wrong wire key for an optional member would not fail the decoding but leave the member
  // empty, so presence is what matters here. background is sent as false and still counts as
  // present.
  EXPECT_TRUE(response.conversation_ && response.completedAt && response.incompleteDetails &&
              response.instructions && response.toolChoice && response.maxOutputTokens &&
              response.maxToolCalls && response.prompt && response.promptCacheKey &&
              response.promptCacheRetention && response.reasoning && response.serviceTier &&
              response.temperature && response.text && response.truncation && response.error &&
              response.background);

  // A row pairs a body with the kind of failure and the path to it, array positions in brackets. A
  // tool of a known type without its name fails the whole response instead of being skipped.
  expectRefused<Response>({
      {R"({"id": "r", "model": "m", "status": "", "created_at": 1})", "keyNotFound at parallel_tool_calls"},
      {responseWith(R"(, "metadata": {"a": 1})"), "typeMismatch at metadata.a"},
      {responseWith(R"(, "tools": [{"type": "function"}])"), "keyNotFound at tools[0].name"},
  });
  expectRefused<Responses::DeletedResponse>({{R"({"id": "r", "deleted": true})", "keyNotFound at object"}});
}

TEST(Response, JoinsTheTextOfItsMessages) {
  // The refusal sits between two text parts to show that it adds nothing: one message yields "Hel"
  // + "lo".
  const std::string message = R"({"type": "message", "id": "m", "role": "assistant", "status": "completed",
      "content": [{"type": "output_text", "text": "Hel", "annotations": []},
                  {"type": "refusal", "refusal": "no"},
                  {"type": "output_text", "text": "lo", "annotations": []}]})";
  auto textOf = [](const std::string& members) {
    return decoded<Response>(responseWith(members)).outputText();
  };
  // A response without output has no text at all, while an empty output array has an empty text.
  // Callers can tell the two apart.
  EXPECT_EQ(textOf(""), std::nullopt);
  EXPECT_EQ(textOf(R"(, "output": [])"), "");
  // The item of unknown type also has a text member, but its "x" stays out of the result, and the
  // two messages are joined without a separator.
  EXPECT_EQ(textOf(R"(, "output": [)" + message + R"(, {"type": "new", "text": "x"},)" + message + "]"),
            "HelloHello");
}

TEST(StreamingEvent, SortsEventsByTheirType) {
  // Rows of known types must stand in the order of EventType::allCases(), because the types
  // collected from them are compared with that list below. image_edit.completed is unsupported
  // here although the ImageEdit union covers image edits.
  const std::pair<std::string_view, bool (StreamingEvent::*)() const> kinds[] = {
      {"error", &StreamingEvent::is<StreamError>},
      {"response.output_text.delta", &StreamingEvent::is<OutputText::Delta>},
      {"response.output_text.done", &StreamingEvent::is<OutputText::Done>},
      {"response.created", &StreamingEvent::is<Lifecycle>},
      {"response.in_progress", &StreamingEvent::is<Lifecycle>},
      {"response.completed", &StreamingEvent::is<Lifecycle>},
      {"response.failed", &StreamingEvent::is<Lifecycle>},
      {"response.incomplete", &StreamingEvent::is<Lifecycle>},
      {"response.queued", &StreamingEvent::is<Lifecycle>},
      {"image_generation.partial_image", &StreamingEvent::is<ImageGeneration::PartialImage>},
      {"image_generation.completed", &StreamingEvent::is<ImageGeneration::Completed>},
      {"image_edit.completed", &StreamingEvent::is<StreamingEvent::Unsupported>},
  };
  std::vector<StreamingEvent::EventType> known;
  for (auto [type, is] : kinds) {
    const auto event = decoded<StreamingEvent>(eventOfType(type));
    EXPECT_TRUE((event.*is)()) << type;
    // This holds for the unsupported row too: an unknown type keeps the text it came with.
    EXPECT_EQ(event.type(), type);
    if (event.type() != StreamingEvent::EventType::Case::unsupported) known.push_back(event.type());
  }
  // A case added to EventType without a row above fails here, as does a row out of order.
  EXPECT_EQ(known, StreamingEvent::EventType::allCases());
}

TEST(StreamingEvent, CarriesItsPayload) {
  const auto text = decoded<StreamingEvent>(eventOfType("response.output_text.delta"));
  ASSERT_TRUE(text.is<OutputText::Delta>());
  EXPECT_EQ(text.as<OutputText::Delta>()->delta, "He");
  EXPECT_EQ(text.as<OutputText::Delta>()->sequenceNumber, 0);

  // A lifecycle event can be decoded directly, without going through StreamingEvent first.
  const auto lifecycle = decoded<Lifecycle>(eventOfType("response.failed"));
  EXPECT_EQ(lifecycle.state(), Lifecycle::Event::EventType::failed);
  EXPECT_EQ(lifecycle.event().response.id, "r");

  using ImageEdit = StreamingEvent::ImageEdit;
  const auto edit = decoded<ImageEdit>(eventOfType("image_edit.partial_image"));
  ASSERT_TRUE(edit.is<ImageEdit::PartialImage>());
  EXPECT_EQ(edit.as<ImageEdit::PartialImage>()->base64JSON, "*");
  EXPECT_EQ(edit.as<ImageEdit::PartialImage>()->partialImageIndex, 3);
  // The body says "hd", which image edits do not know as a quality. The event is still accepted
  // and the value is marked as unsupported.
  EXPECT_TRUE(edit.as<ImageEdit::PartialImage>()->quality.isUnsupported());
}

TEST(StreamingEvent, RefusesAKnownTypeWithABadBody) {
  // Once the type is known, a bad body is a failure and does not fall back to Unsupported. In the
  // third row the delta does not stand in for the missing text.
  expectRefused<StreamingEvent>({
      {"{}", "keyNotFound at type"},
      {R"({"type": "response.completed", "response": null})", "valueNotFound at response"},
      {R"({"type": "response.output_text.done", "item_id": "i", "delta": ""})", "keyNotFound at text"},
      {R"({"type": "image_generation.completed"})", "keyNotFound at b64_json"},
      {R"({"type": "error", "code": 7})", "typeMismatch at code"},
  });
  // Unlike StreamingEvent, this inner union refuses a type it does not know. Types are compared
  // with their case, so "Error" is not "error".
  expectRefused<StreamingEvent::Response>(
      {{R"({"type": "Error"})", "dataCorrupted at type: Unsupported response type: Error"}});
  // The body has the members that an image edit needs, so it is the type alone that is refused.
  expectRefused<StreamingEvent::ImageEdit>(
      {{eventOfType("image_generation.completed"), "dataCorrupted at type"}});
  // The raw string needs its own delimiter because the expected message contains a parenthesis
  // followed by a quote, which would end a plain one.
  expectRefused<StreamError>(
      {{R"({"type": "response.in_progress"})",
        R"-(dataCorrupted at type: Expected "error" event type, got "responseLifecycle(inProgress)")-"}});
}

TEST(StreamingEvent, AnErrorEventIsASystemError) {
  // The code arrives as a string and becomes the number of the platform error, while the
  // description repeats it in parentheses. A null param is accepted.
  auto error = decoded<StreamError>(R"({"type": "error", "code": "429", "message": "Slow", "param": null})");
  EXPECT_EQ(platform::Error(error), platform::Error("com.dunmir.quorvo.ai.SSE.error", 429,
                                                    {{"NSLocalizedDescription", "Slow (code: 429)"}}));
  // A code counts as a number if it is one optional sign and decimal digits throughout, and fits
  // into 64 bits; otherwise the result is -1. So 9223372036854775807 is kept, but one more
  // overflows and gives -1, as do spaces, a second sign, an exponent and a hexadecimal prefix.
  for (auto [code, number] : {std::pair<const char*, std::int64_t>{"+7", 7},
                              {"-12", -12},
                              {"", -1},
                              {"+-2", -1},
                              {"7 ", -1},
                              {"1e3", -1},
                              {"rate_limit", -1},
                              {" 7", -1},
                              {"0x1F", -1},
                              {"9223372036854775807", INT64_MAX},
                              {"-9223372036854775808", INT64_MIN},
                              {"9223372036854775808", -1}}) {
    // The same object is reused, so errorCode must follow the current code and not the one it was
    // decoded with.
    error.setCode(code);
    EXPECT_EQ(error.errorCode(), number) << code;
  }

  // An absent code leaves out the suffix, but an empty one still gives "(code: )". An absent
  // message is replaced by "Unknown error", with the suffix if there is a code.
  for (auto [code, message, number, description] :
       {std::tuple<StreamError::Text, StreamError::Text, std::int64_t, const char*>{{}, "Gone", -1, "Gone"},
        {"", "Gone", -1, "Gone (code: )"},
        {"42", {}, 42, "Unknown error (code: 42)"},
        {{}, {}, -1, "Unknown error"}}) {
    EXPECT_EQ(
        platform::Error(StreamError(code, message, {}, {})),
        platform::Error("com.dunmir.quorvo.ai.SSE.error", number, {{"NSLocalizedDescription", description}}));
  }
  EXPECT_EQ(decoded<StreamError>(R"({"type": "error"})").errorDescription(), "Unknown error");
}

TEST(StreamingEvent, ALifecycleEventTellsItsKindByItsEvent) {
  // The two kinds disagree on purpose: completed is passed beside the event, failed stands inside
  // it. The inner one decides, also after wrapping in StreamingEvent.
  const Lifecycle built(Lifecycle::Event::EventType::completed,
                        {.response = {}, .type = Lifecycle::Event::EventType::failed});
  EXPECT_EQ(built.type(), "response.failed");
  EXPECT_EQ(StreamingEvent(built).type(), "response.failed");
}

}  // namespace

}  // namespace quorvo::QuorvoAIAPI
