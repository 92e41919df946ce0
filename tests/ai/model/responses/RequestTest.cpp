/*
 * Pins down the JSON form of a model request: the request itself, its input items and content
 * parts, instructions, prompt, text format and tool choice, plus the token usage counts. Most
 * tests decode a text into a typed value, encode it again and compare, while others start from
 * literals or factories. Refusal tests check the kind of decoding error and the path at which it
 * arose. The tests share no state, and the one helper defined here, recoded, serves the check on
 * member order.
 */
#include "ai/model/responses/request/CreateRequestParameters.h"
#include "ai/model/responses/request/input/Instructions.h"
#include "ai/model/responses/request/input/Prompt.h"
#include "ai/model/responses/request/report/Usage.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI::Responses {
namespace {

using namespace test;
using Content = Input::Message::Content;
using Image = Input::Message::Image;
using File = Input::Message::File;

// These checks fail the build rather than a test run. An input message may be passed where model
// input is expected, but an output message does not meet that concept by itself.
static_assert(ModelInputProtocol<Input::Message> && !ModelInputProtocol<Output::Message>);
// Shell meets the concept for a tool choice written as an object and BuiltIn does not, so generic
// code constrained on the concept takes the first and rejects the second.
static_assert(QuorvoAIResponsesToolChoiceObjectProtocol<ToolChoice::Shell> &&
              !QuorvoAIResponsesToolChoiceObjectProtocol<ToolChoice::BuiltIn>);
// An allowed-tools list must not hold another one. Ruling out the conversion stops that at compile
// time; the decoder refuses the same nesting in a text, as the ToolChoice refusals below show.
static_assert(!std::constructible_from<ToolChoice::Allowed::Tool, ToolChoice::Allowed>);

// C++20 requires designated initialisers to follow declaration order, so reordering the fields of
// the struct can make these literals ill-formed.
TEST(CreateRequest, IsWrittenWithLiterals) {
  // Members left unset are left out of the JSON, but input is still written as an empty array when
  // nothing was given.
  EXPECT_TRUE(encodesAs(CreateRequestParameters{.model = "small"}, R"({"model": "small", "input": []})"));
  // Each plain string becomes its own user message with a single input_text part, so two strings
  // give two messages and not one message with two parts. noEffort goes out as "none" and default_
  // as "default". The expected text lists input last although the encoder writes it straight after
  // model, so encodesAs cannot depend on member order.
  EXPECT_TRUE(encodesAs(CreateRequestParameters{.model = "small",
                                                .input = {"Name this archive.", "Briefly."},
                                                .reasoning = Reasoning{.effort = Reasoning::Effort::noEffort},
                                                .toolChoice = ToolChoice::Function{"name"},
                                                .serviceTier = ServiceTier::default_},
                        R"({"model": "small", "reasoning": {"effort": "none"}, "service_tier": "default",
      "tool_choice": {"type": "function", "name": "name"}, "input": [
        {"type": "message", "role": "user", "content": [{"type": "input_text", "text": "Name this archive."}]},
        {"type": "message", "role": "user", "content": [{"type": "input_text", "text": "Briefly."}]}]})"));
}

// Covers one turn of a tool call: the output of a response is passed back as input, followed by
// the result of the call it asked for.
TEST(CreateRequest, TakesAResponsesOutputAsItsInput) {
  // The hologram item has no kind of its own in the library. It has to survive both the decode and
  // the conversion to input, since dropping it would shift the indexes checked below.
  const auto output = decoded<std::vector<Output>>(R"([{"type": "hologram", "id": "h"},
      {"type": "function_call", "name": "count", "arguments": "{}", "call_id": "c"}])");
  CreateRequestParameters request = {.model = "small", .input = output};
  // The result carries the same call_id, c, as the function_call above, which is how the two are
  // paired.
  request.input.push_back(Output::ToolOutput::Function{.callID = "c", .output = "42"});

  // The question here is about an enclosing kind: the item was pushed as ToolOutput::Function and
  // still answers to ToolOutput. The test of input kinds below asks for the innermost type
  // instead.
  EXPECT_TRUE(request.input.back().is<Output::ToolOutput>());
  EXPECT_EQ(request.input[1].type(), "function_call");
  EXPECT_EQ(request.input.back().type(), "function_call_output");
  EXPECT_TRUE(encodesAs(request.input, R"([{"type": "hologram", "id": "h"},
      {"type": "function_call", "name": "count", "arguments": "{}", "call_id": "c"},
      {"type": "function_call_output", "call_id": "c", "output": "42"}])"));
}

TEST(CreateRequest, KeepsEveryMemberButTheConversation) {
  // Open-ended values keep their exact spelling: "new" in include and the capitalised verbosity
  // "Low" must come back as they are, neither refused nor normalised. The metadata key userRef
  // keeps its capital letter too, so no key conversion may touch it.
  constexpr std::string_view text = R"({"model": "small", "input": [{"type": "item_reference", "id": "i"}],
      "instructions": "Be brief.", "context_management": {"type": "compaction", "compact_threshold": 9},
      "reasoning": {"effort": "xhigh", "summary": "concise"}, "previous_response_id": "r",
      "text": {"format": {"type": "text"}, "verbosity": "Low"}, "include": ["file_search_call.results", "new"],
      "tools": [{"type": "local_shell"}], "tool_choice": "auto", "max_tool_calls": 1,
      "parallel_tool_calls": false, "service_tier": "flex", "store": true, "truncation": "disabled",
      "metadata": {"userRef": "u"}, "max_output_tokens": 2, "temperature": 0.25, "top_p": 0.5,
      "top_logprobs": 3, "background": false, "stream": true, "stream_options": {"include_obfuscation": false}})";
  const auto request = decoded<CreateRequestParameters>(text);
  EXPECT_TRUE(encodesAs(request, text));
  EXPECT_EQ(request.model, Model("small"));
  // The entries of include are typed values that compare equal to named constants after decoding,
  // while an unfamiliar entry stays in the same list.
  EXPECT_EQ(request.include->front(), Include::fileSearchCallResults);

  // The conversation is read but not written back, so the object with id c disappears from the
  // output. It is still checked on the way in, since the refusals below include a conversation
  // without an id.
  EXPECT_TRUE(encodesAs(
      decoded<CreateRequestParameters>(R"({"model": "m", "input": [], "conversation": {"id": "c"}})"),
      R"({"model": "m", "input": []})"));
}

TEST(CreateRequest, RefusesWhatJSONOrTheServiceCannotMean) {
  // Each row gives a text and the error it must raise, with the path counted from the top:
  // input[0].type is the type of the first item. An item with a role and content still needs its
  // type. An optional object that is present must be complete, so an empty conversation is refused
  // although leaving it out is fine.
  expectRefused<CreateRequestParameters>({
      {R"({"input": []})", "keyNotFound at model"},
      {R"({"model": "m", "input": "text"})", "typeMismatch at input"},
      {R"({"model": "m", "input": [{"role": "user", "content": []}]})", "keyNotFound at input[0].type"},
      {R"({"model": "m", "input": [], "conversation": {}})", "keyNotFound at conversation.id"},
      {R"({"model": "m", "input": [], "instructions": []})", "typeMismatch at instructions"},
      {R"({"model": "m", "input": [], "stream_options": {}})",
       "keyNotFound at stream_options.include_obfuscation"},
  });
  // JSON has no spelling for infinity, so the failure comes while encoding. Without the exception
  // the request body would not be valid JSON.
  EXPECT_THROW(json::encode(CreateRequestParameters{.topP = std::numeric_limits<double>::infinity()}),
               json::EncodingError);
}

// Returns the raw text and not a verdict, so that the caller can compare it exactly. encodesAs
// would not do for this, as it accepts members in another order.
template <class T>
std::string recoded(std::string_view text) {
  return json::encode(decoded<T>(text), aiCoding);
}

// The order of the output must come from the types and not from the text that was read. The
// sources therefore list their members in a different order from the expected text, often close to
// reversed, and nested objects are shuffled too.
TEST(CreateRequest, WritesTheMembersOfEachItemInTheirOwnOrder) {
  // The first half of each pair is an owned string because recoded returns a temporary; the second
  // can be a view since it points at a literal. Some rows also show members filled in on the way:
  // context_management and the local shell action arrive without a type and leave with compaction
  // and exec, and reasoning content gains reasoning_text. Order differs by type: an input message
  // starts with content, an output message with type.
  const std::pair<std::string, std::string_view> cases[] = {
      {recoded<CreateRequestParameters>(
           R"({"stream_options": {"include_obfuscation": false}, "stream": true, "background": false,
               "top_logprobs": 3, "top_p": 0.5, "temperature": 0.25, "max_output_tokens": 2, "metadata": {"k": "v"},
               "truncation": "auto", "store": true, "service_tier": "flex", "parallel_tool_calls": false,
               "max_tool_calls": 1, "tool_choice": "auto", "tools": [{"type": "local_shell"}], "include": ["a"],
               "text": {"verbosity": "low", "format": {"type": "text"}}, "previous_response_id": "r",
               "reasoning": {"summary": "auto", "effort": "low"}, "context_management": {"compact_threshold": 9},
               "instructions": "i", "input": [], "model": "m"})"),
       R"({"model":"m","input":[],"instructions":"i","context_management":{"type":"compaction","compact_threshold":9},)"
       R"("reasoning":{"effort":"low","summary":"auto"},"previous_response_id":"r",)"
       R"("text":{"format":{"type":"text"},"verbosity":"low"},"include":["a"],"tools":[{"type":"local_shell"}],)"
       R"("tool_choice":"auto","max_tool_calls":1,"parallel_tool_calls":false,"service_tier":"flex","store":true,)"
       R"("truncation":"auto","metadata":{"k":"v"},"max_output_tokens":2,"temperature":0.25,"top_p":0.5,)"
       R"("top_logprobs":3,"background":false,"stream":true,"stream_options":{"include_obfuscation":false}})"},
      {recoded<Input>(
           R"({"status": "completed", "id": "m", "type": "message", "role": "user", "content": [
               {"image_url": "https://a.example/i", "file_id": "f", "type": "input_image", "detail": "low"},
               {"filename": "n", "file_url": "https://a.example/f", "file_id": "f", "file_data": "AQID",
                "type": "input_file"}, {"type": "input_text", "text": "t"}]})"),
       R"({"content":[{"detail":"low","type":"input_image","file_id":"f","image_url":"https://a.example/i"},)"
       R"({"type":"input_file","file_data":"AQID","file_id":"f","file_url":"https://a.example/f","filename":"n"},)"
       R"({"text":"t","type":"input_text"}],"role":"user","type":"message","id":"m","status":"completed"})"},
      {recoded<Input>(
           R"({"reason": "r", "id": "i", "approve": false, "approval_request_id": "a", "type": "mcp_approval_response"})"),
       R"({"type":"mcp_approval_response","approval_request_id":"a","approve":false,"id":"i","reason":"r"})"},
      {recoded<Output>(
           R"({"status": "incomplete", "role": "assistant", "id": "m", "type": "message", "content": [
               {"type": "output_text", "logprobs": [{"top_logprobs": [{"token": "b", "logprob": -1, "bytes": [98]}],
                "token": "a", "logprob": -0.5, "bytes": [97]}], "annotations": [{"index": 1, "filename": "n",
                "file_id": "f", "type": "file_citation"}], "text": "a"}, {"refusal": "No.", "type": "refusal"}]})"),
       R"({"type":"message","id":"m","content":[{"text":"a","annotations":[{"type":"file_citation","file_id":"f",)"
       R"("filename":"n","index":1}],"logprobs":[{"bytes":[97],"logprob":-0.5,"token":"a","top_logprobs":[)"
       R"({"bytes":[98],"logprob":-1,"token":"b"}]}],"type":"output_text"},{"type":"refusal","refusal":"No."}],)"
       R"("role":"assistant","status":"incomplete"})"},
      {recoded<Input>(
           R"({"id": "i", "status": "completed", "operation": {"diff": "-", "path": "p", "type": "update_file"},
                          "call_id": "c", "type": "apply_patch_call"})"),
       R"({"type":"apply_patch_call","call_id":"c","operation":{"path":"p","diff":"-","type":"update_file"},)"
       R"("status":"completed","id":"i"})"},
      {recoded<Input>(
           R"({"status": "completed", "outputs": [{"url": "u", "type": "image"}, {"logs": "l", "type": "logs"}],
                          "container_id": "c", "code": "1", "id": "i", "type": "code_interpreter_call"})"),
       R"({"type":"code_interpreter_call","id":"i","code":"1","container_id":"c",)"
       R"("outputs":[{"type":"image","url":"u"},{"type":"logs","logs":"l"}],"status":"completed"})"},
      {recoded<Input>(
           R"({"status": "completed", "pending_safety_checks": [{"message": "m", "code": "c", "id": "s"}],
                          "call_id": "c", "action": {"scroll_y": 4, "scroll_x": 3, "y": 2, "x": 1, "type": "scroll"},
                          "id": "i", "type": "computer_call"})"),
       R"({"type":"computer_call","id":"i","action":{"type":"scroll","x":1,"y":2,"scroll_x":3,"scroll_y":4},)"
       R"("call_id":"c","pending_safety_checks":[{"id":"s","code":"c","message":"m"}],"status":"completed"})"},
      {recoded<Input>(
           R"({"results": [{"attributes": {"a": 1}, "text": "t", "score": 0.5, "filename": "n", "file_id": "f"}],
                          "status": "completed", "queries": ["q"], "id": "i", "type": "file_search_call"})"),
       R"({"type":"file_search_call","id":"i","queries":["q"],"status":"completed",)"
       R"("results":[{"file_id":"f","filename":"n","score":0.5,"text":"t","attributes":{"a":1}}]})"},
      {recoded<Input>(R"({"status": "completed", "id": "i", "call_id": "c", "arguments": "{}", "name": "n",
                          "type": "function_call"})"),
       R"({"type":"function_call","name":"n","arguments":"{}","call_id":"c","id":"i","status":"completed"})"},
      {recoded<Input>(
           R"({"id": "i", "name": "n", "input": "x", "call_id": "c", "type": "custom_tool_call"})"),
       R"({"type":"custom_tool_call","call_id":"c","input":"x","name":"n","id":"i"})"},
      {recoded<Input>(
           R"({"status": "completed", "call_id": "c", "id": "i", "type": "local_shell_call", "action": {
                          "working_directory": "/", "user": "u", "timeout_ms": 5, "env": {"A": "1"}, "command": ["ls"]}})"),
       R"({"type":"local_shell_call","id":"i","action":{"type":"exec","command":["ls"],"env":{"A":"1"},)"
       R"("timeout_ms":5,"user":"u","working_directory":"/"},"call_id":"c","status":"completed"})"},
      {recoded<Input>(R"({"status": "completed", "encrypted_content": "e", "content": [{"text": "c"}],
                          "summary": [{"type": "summary_text", "text": "s"}], "id": "r", "type": "reasoning"})"),
       R"({"type":"reasoning","id":"r","summary":[{"text":"s","type":"summary_text"}],)"
       R"("content":[{"text":"c","type":"reasoning_text"}],"encrypted_content":"e","status":"completed"})"},
      {recoded<Input>(R"({"created_by": "me", "encrypted_content": "e", "id": "c", "type": "compaction"})"),
       R"({"type":"compaction","id":"c","encrypted_content":"e","created_by":"me"})"},
      {recoded<Input>(
           R"({"server_label": "s", "name": "n", "arguments": "{}", "id": "a", "type": "mcp_approval_request"})"),
       R"({"type":"mcp_approval_request","id":"a","arguments":"{}","name":"n","server_label":"s"})"},
      {recoded<Input>(
           R"({"error": "e", "tools": [{"annotations": {"a": 1}, "description": "d", "input_schema": {},
                          "name": "n"}], "server_label": "s", "id": "l", "type": "mcp_list_tools"})"),
       R"({"type":"mcp_list_tools","id":"l","server_label":"s",)"
       R"("tools":[{"name":"n","input_schema":{},"description":"d","annotations":{"a":1}}],"error":"e"})"},
      {recoded<Text::Format>(
           R"({"strict": true, "description": "d", "schema": {}, "name": "n", "type": "json_schema"})"),
       R"({"type":"json_schema","name":"n","schema":{},"description":"d","strict":true})"},
      {recoded<ToolChoice>(R"({"tools": [{"name": "n", "server_label": "s", "type": "mcp"}], "mode": "auto",
                               "type": "allowed_tools"})"),
       R"({"type":"allowed_tools","mode":"auto","tools":[{"type":"mcp","server_label":"s","name":"n"}]})"},
  };
  // This is plain equality, so spacing and number formatting count as well as order: -1 must not
  // become -1.0, nor may a space follow a colon.
  for (const auto& [encoded, expected] : cases) EXPECT_EQ(encoded, expected);
}

TEST(Input, EveryKindOfItemGoesOutAsItCameIn) {
  // A row holds the predicate the decoded value must satisfy and the text that goes in; a third
  // field gives the text that comes out where it differs. The predicates reach through nesting: a
  // reasoning item is an Output kind and a custom tool result sits one level deeper, yet both are
  // asked of Input directly. An item of unknown type keeps its other members, such as a.
  expectWireCases<Input>({
      {&Input::is<Input::Message>,
       R"({"type": "message", "role": "assistant", "id": "m", "status": "completed",
           "content": [{"type": "output_text", "text": "Hi", "annotations": []}]})"},
      {&Input::is<Input::ItemReference>, R"({"type": "item_reference", "id": "i"})"},
      {&Input::is<Input::MCPApprovalResponse>,
       R"({"type": "mcp_approval_response", "approval_request_id": "a", "approve": true, "id": "i", "reason": "r"})"},
      {&Input::is<Output::ReasoningItem>, R"({"type": "reasoning", "id": "r", "summary": []})"},
      {&Input::is<Output::ToolOutput::Custom>,
       R"({"type": "custom_tool_call_output", "call_id": "c", "output": []})"},
      {&Input::is<Input::Unsupported>, R"({"type": "", "a": 1})"},
  });
}

// The list of kinds is flattened: 3 of Input itself, then 16 of output items and calls, then 6 of
// tool outputs, which makes 25. Adding a kind to any of these groups changes the count and the
// spellings below.
TEST(Input, ItsKindsIncludeThoseOfOutputItems) {
  const auto kinds = Input::InputType::allCases();
  // Fatal on failure, because the index and back() below would read past the end of a list that
  // came out too short.
  ASSERT_EQ(kinds.size(), 25U);
  EXPECT_EQ(kinds[2], Input::InputType::mcpApprovalResponse);
  // The last kind is unwrapped twice, from input to output to tool output.
  EXPECT_EQ(kinds.back().carried<Output::OutputType>()->carried<Output::ToolOutput::ToolOutputType>(),
            Output::ToolOutput::ToolOutputType::custom);
  // The spelling message belongs to an input kind and to an output kind, which is why it appears
  // twice in the list below. Made from text, it resolves to Input's own kind and so carries no
  // OutputType.
  EXPECT_FALSE(Input::InputType("message").carried<Output::OutputType>());

  std::string spellings;
  // A space follows each spelling, including the last, so the expected text ends in one.
  for (const auto& kind : kinds) spellings.append(kind.rawValue()).append(" ");
  EXPECT_EQ(spellings,
            "message item_reference mcp_approval_response message mcp_approval_request compaction reasoning "
            "mcp_list_tools file_search_call function_call computer_call image_generation_call "
            "code_interpreter_call local_shell_call shell_call apply_patch_call mcp_call custom_tool_call "
            "web_search_call computer_call_output function_call_output local_shell_call_output "
            "shell_call_output apply_patch_call_output custom_tool_call_output ");
}

TEST(InputContent, EveryKindOfPartGoesOutAsItCameIn) {
  // A null detail reads as auto and is then written out. A base64 image URL comes back unchanged
  // although its payload is decoded in between (AQID is the bytes 1, 2, 3). An SVG given as plain
  // text stays a URL, in which the angle brackets are percent-escaped as %3C and %3E.
  expectWireCases<Content>({
      {&Content::is<Input::Message::Text>, R"({"type": "input_text", "text": ""})"},
      {&Content::is<Image>, R"({"type": "input_image", "detail": null, "file_id": "f"})",
       R"({"type": "input_image", "detail": "auto", "file_id": "f"})"},
      {&Content::is<Image>,
       R"({"type": "input_image", "detail": "low", "image_url": "data:image/png;base64,AQID"})"},
      {&Content::is<Image>,
       R"({"type": "input_image", "detail": "auto", "image_url": "data:image/svg+xml;utf8,<svg/>"})",
       R"({"type": "input_image", "detail": "auto", "image_url": "data:image/svg+xml;utf8,%3Csvg/%3E"})"},
      {&Content::is<File>,
       R"({"type": "input_file", "file_data": "AQID", "file_id": "f", "file_url": "https://a.example/f",
           "filename": "n"})"},
      {&Content::is<Content::Unsupported>, R"({"type": "input_audio", "format": "wav"})"},
  });
  // A recognised type with a bad body does not fall back to Unsupported. The error points at the
  // member at fault: !!!! is not base64 and counts as corrupt data, while a number in place of a
  // URL is a type mismatch.
  expectRefused<Content>({
      {R"({"type": "input_file", "file_data": "!!!!"})", "dataCorrupted at file_data"},
      {R"({"type": "input_file", "file_url": ""})", "dataCorrupted at file_url"},
      {R"({"type": "input_image", "image_url": 1})", "typeMismatch at image_url"},
  });
}

TEST(InputContent, AnImagesBytesComeOnlyFromABase64Payload) {
  // Builds the image that keeps the URL as it is. The parse result is dereferenced unchecked, so
  // each text handed over has to be a valid URL.
  auto at = [](std::string_view url) { return Image::fromImageURL(*URL::parse(url)); };
  // With ;base64 right before a single comma the payload becomes data, so YWJj gives abc, and the
  // subtype becomes imageType if there is one. Without a comma, a data:image/ text yields at most
  // a type. The last four rows stay URLs: one has no base64 marker, one has a second comma, one is
  // plain SVG text, and one spells the scheme in capitals, which the prefix match does not accept.
  const std::pair<std::string, Image> cases[] = {
      {"data:image/svg+xml;charset=utf-8;base64,YWJj", Image::fromData(Data("abc"), "svg+xml")},
      {"data:image/png;base64,", Image::fromData(Data(), "png")},
      {"data:image/;base64,YWJj", {.data = Data("abc")}},
      {"data:image/jpeg", {.imageType = "jpeg"}},
      {"data:image/png;YWJj", {.imageType = "png"}},
      {"data:image/", {}},
      {"", {}},
      {"data:image/png,YWJj", at("data:image/png,YWJj")},
      {"data:image/png;base64,x,YWJj", at("data:image/png;base64,x,YWJj")},
      {"data:image/svg+xml;utf8,<svg x='5%'/>", at("data:image/svg+xml;utf8,%3Csvg%20x='5%25'/%3E")},
      {"DATA:image/png;base64,YWJj", at("DATA:image/png;base64,YWJj")},
  };
  // The URL is pasted into the JSON without escaping, which works as long as no row contains a
  // double quote or backslash; the SVG row uses single quotes. The text has no type member, so an
  // Image decoded by itself does not demand one.
  for (const auto& [url, image] : cases)
    EXPECT_EQ(decoded<Image>(R"({"image_url": ")" + url + "\"}"), image) << url;
}

TEST(InputContent, FactoriesGiveOneSourceAndAnImagesURLWinsOverItsBytes) {
  const URL url = *URL::parse("https://a.example/");
  // Image and File values convert to Content implicitly. The second image has both bytes and a
  // URL, so the encoder must pick one.
  const std::vector<Content> parts = {
      Image{.data = Data("abc")},     Image{.data = Data("abc"), .imageURL = url},
      Image::fromFileID("f", "high"), File::data(Data("abc"), "n"),
      File::fromFileURL(url, "n"),    File::fromFileID("f"),
  };
  // An image's bytes go out as a data URL, with jpeg when no type was set, while a file's bytes go
  // out as bare base64 under file_data. An unset detail is written as auto, but an absent filename
  // is left out, as the last row shows.
  EXPECT_TRUE(encodesAs(parts, R"([
      {"type": "input_image", "detail": "auto", "image_url": "data:image/jpeg;base64,YWJj"},
      {"type": "input_image", "detail": "auto", "image_url": "https://a.example/"},
      {"type": "input_image", "detail": "high", "file_id": "f"},
      {"type": "input_file", "file_data": "YWJj", "filename": "n"},
      {"type": "input_file", "file_url": "https://a.example/", "filename": "n"},
      {"type": "input_file", "file_id": "f"}])"));
}

TEST(Instructions, AreATextOrItems) {
  // The two forms are told apart by the JSON value itself, a string or an array, as there is no
  // type member at this level.
  expectWireCases<Instructions>({
      {&Instructions::is<std::string>, R"("Be brief.")"},
      {&Instructions::is<std::vector<Input>>, R"([{"type": "item_reference", "id": "i"}])"},
  });
  // A value that fits neither form gets the error of the string attempt. So [{}] is reported as a
  // missing string at the top level, with no hint that its first item lacks a type.
  expectRefused<Instructions>({
      {"1", "typeMismatch at the top level: Expected a string"},
      {"[{}]", "typeMismatch at the top level: Expected a string"},
  });
}

TEST(Prompt, VariablesAreTextsOrContentParts) {
  // Variable names are data, so userName and the_file must both keep their spelling. An input_file
  // part with none of its sources set is accepted too.
  constexpr std::string_view text =
      R"({"id": "p", "version": "2", "variables": {"userName": "a", "the_file": {"type": "input_file"}}})";
  EXPECT_TRUE(encodesAs(decoded<Prompt>(text), text));

  const auto error =
      thrownBy<json::DecodingError>([] { decoded<Prompt>(R"({"id": "p", "variables": {"a": {}}})"); });
  // The outer error names both accepted forms and points at the variable, not at a member inside
  // it.
  EXPECT_EQ(error.description(),
            "dataCorrupted at variables.a: Expected a string or input message content value");
  // The reason the content part failed is kept as the underlying error, one step deeper: the empty
  // object has no type.
  EXPECT_EQ(error.userInfoValue<AnyError>(platform::NSUnderlyingErrorKey)
                .value()
                .as<json::DecodingError>()
                ->codingPath(),
            "variables.a.type");
}

TEST(Usage, ItsDetailsAreOptionalButNotEmpty) {
  // The five numbers all differ, so two fields swapped in the decoder would show. They are taken
  // as given: 4 reasoning tokens against 3 output tokens raise no complaint.
  EXPECT_EQ(
      decoded<Usage>(R"({"total_tokens": 5, "input_tokens": 2, "input_tokens_details": {"cached_tokens": 1},
                               "output_tokens": 3, "output_tokens_details": {"reasoning_tokens": 4}})"),
      (Usage{5, 2, Usage::InputTokensDetails{1}, 3, Usage::OutputTokensDetails{4}}));
  // A missing count inside a details object is an error and not a silent zero.
  expectRefused<Usage>({{R"({"total_tokens": 5, "input_tokens": 2, "input_tokens_details": {}})",
                         "keyNotFound at input_tokens_details.cached_tokens"}});
}

TEST(TextFormat, EveryKindGoesOutAsItCameIn) {
  using Format = Text::Format;
  // A known format drops members it does not define, such as the stray name on text, and strict is
  // written as false when it was absent. The schema is carried through whole, including the null
  // inside enum. An unknown format keeps its other members.
  expectWireCases<Format>({
      {&Format::is<Text::TextFormat>, R"({"type": "text", "name": 1})", R"({"type": "text"})"},
      {&Format::is<Text::JSONObjectFormat>, R"({"type": "json_object"})"},
      {&Format::is<Text::JSONSchemaFormat>,
       R"({"type": "json_schema", "name": "n", "schema": {"minLength": 1, "enum": ["a", null]}})",
       R"({"type": "json_schema", "name": "n", "schema": {"minLength": 1, "enum": ["a", null]}, "strict": false})"},
      {&Format::is<Format::Unsupported>, R"({"type": "grammar", "rules": "r"})"},
  });
  // A null schema counts as present but of the wrong shape, hence dataCorrupted and not
  // keyNotFound.
  expectRefused<Format>({{R"({"type": "json_schema", "name": "n", "schema": null})",
                          "dataCorrupted at schema: Expected .object, got null"}});
}

TEST(TextFormat, FactoriesSetTheFormat) {
  // The element type is deduced, which works because the three factories return the same type.
  const std::vector texts = {Text::text("low"), Text::jsonObject(),
                             Text::jsonSchema("n", {{"type", "object"}}, "d", true)};
  EXPECT_TRUE(encodesAs(
      texts, R"([{"format": {"type": "text"}, "verbosity": "low"}, {"format": {"type": "json_object"}},
      {"format": {"type": "json_schema", "name": "n", "schema": {"type": "object"}, "description": "d", "strict": true}}])"));
  // By itself a TextFormat writes no type. The tag in the texts above is added by the enclosing
  // Format, so a format has to be encoded through that to be recognisable.
  EXPECT_TRUE(encodesAs(Text::TextFormat(), "{}"));
}

TEST(ToolChoice, EveryKindGoesOutAsItCameIn) {
  // A bare string decodes as Options, even when it names a hosted tool. local_shell is not a
  // choice the decoder knows, so it lands in Unsupported with a intact, while the stray a on
  // apply_patch is dropped. An unknown entry within allowed_tools is kept as well.
  expectWireCases<ToolChoice>({
      {&ToolChoice::is<ToolChoice::Options>, R"("file_search")"},
      {&ToolChoice::is<ToolChoice::Allowed>,
       R"({"type": "allowed_tools", "mode": "required", "tools": [{"type": "web_search"},
           {"type": "function", "name": "f"}, {"type": "mcp", "server_label": "s"}, {"type": "custom", "name": "c"},
           {"type": "apply_patch"}, {"type": "shell"}, {"type": "new", "a": 1}]})"},
      {&ToolChoice::is<ToolChoice::BuiltIn>, R"({"type": "computer_use_preview"})"},
      {&ToolChoice::is<ToolChoice::Function>, R"({"type": "function", "name": "f"})"},
      {&ToolChoice::is<ToolChoice::MCP>, R"({"type": "mcp", "server_label": "s", "name": "n"})"},
      {&ToolChoice::is<ToolChoice::Custom>, R"({"type": "custom", "name": "c"})"},
      {&ToolChoice::is<ToolChoice::ApplyPatch>, R"({"type": "apply_patch", "a": 1})",
       R"({"type": "apply_patch"})"},
      {&ToolChoice::is<ToolChoice::Shell>, R"({"type": "shell"})"},
      {&ToolChoice::is<ToolChoice::Unsupported>, R"({"type": "local_shell", "a": 1})"},
  });
  // The path of the nesting error names the offending entry, tools[0], and not the whole list.
  expectRefused<ToolChoice>({
      {"[]", "typeMismatch at the top level"},
      {R"({"type": "function"})", "keyNotFound at name"},
      {R"({"type": "allowed_tools", "mode": "auto", "tools": [{"type": "allowed_tools"}]})",
       "dataCorrupted at tools[0]: `allowed_tools` cannot be nested in themselves."},
  });
  // Decoded directly, BuiltIn has no Unsupported case to fall back on, so the type that ToolChoice
  // tolerated above is an error here.
  expectRefused<ToolChoice::BuiltIn>(
      {{R"({"type": "local_shell"})",
        "dataCorrupted at type: Unsupported hosted built-in type: local_shell"}});
  // The tag is required even though the C++ type already says which choice is meant.
  expectRefused<ToolChoice::Shell>({{"{}", "keyNotFound at type"}});
}

TEST(ToolChoice, FactoriesNameTheirChoice) {
  const std::vector choices = {
      ToolChoice::none(),
      ToolChoice::auto_(),
      ToolChoice::required(),
      ToolChoice::fileSearch(),
      ToolChoice::webSearch(),
      ToolChoice::computerUsePreview(),
      ToolChoice::codeInterpreter(),
      ToolChoice::imageGeneration(),
      ToolChoice::mcp("s", "n"),
      ToolChoice::custom("c"),
      ToolChoice::applyPatch(),
      ToolChoice::shell(),
  };
  // The first three choices go out as bare strings and the others as objects. fileSearch() gives
  // the object form, although the decoder also accepts the bare string file_search.
  EXPECT_TRUE(
      encodesAs(choices, R"(["none", "auto", "required", {"type": "file_search"}, {"type": "web_search"},
      {"type": "computer_use_preview"}, {"type": "code_interpreter"}, {"type": "image_generation"},
      {"type": "mcp", "server_label": "s", "name": "n"}, {"type": "custom", "name": "c"},
      {"type": "apply_patch"}, {"type": "shell"}])"));
}

TEST(ToolChoice, AllowedToolsAreEqualByKindAndPayload) {
  using Entry = ToolChoice::Allowed::Tool;
  // Decoded once and inserted twice below, so those two entries are copies of one value.
  const auto unknown = decoded<Entry>(R"({"type": "new"})");
  const std::unordered_set<Entry> entries = {
      Entry::function("a"),
      Entry::function("a"),
      Entry::custom("a"),
      Entry::mcp("s", {}),
      Entry::mcp("s", "n"),
      Entry::webSearch(),
      decoded<Entry>(R"({"type": "web_search"})"),
      Entry::fileSearch(),
      unknown,
      unknown,
  };
  // Ten entries go in and eight remain. The second function a and the decoded web_search fold into
  // their equals, whereas function a and custom a differ by kind and the two mcp entries by name.
  // Both copies of the unknown tool stay, since such a tool does not compare equal even to its own
  // copy.
  EXPECT_EQ(entries.size(), 8U);
  // The type of an entry wraps the type of the built-in tool, so one unwrapping reaches it.
  EXPECT_EQ(Entry::webSearch().type().carried<ToolChoice::BuiltIn::BuiltInType>(), "web_search");
}

}  // namespace
}  // namespace quorvo::QuorvoAIAPI::Responses
