/*
 * Checks how output items, calls, tool outputs and the unions inside them are read from JSON and
 * written back. Rows given to expectWireCases name the alternative that must be chosen, the text
 * that comes in and, where it differs, the text that goes out. Rows given to expectRefused name a
 * bad body and its failure. Since the wire cases do not depend on the order of members, separate
 * tests compare the encoded text exactly, and another lists the statuses that the items accept.
 */
#include "ai/model/responses/output/OutputItems.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI::Responses {
namespace {

using namespace test;
using Call = Output::ToolCall;
using Answer = Output::ToolOutput;

TEST(Output, EveryKindOfItemGoesOutAsItCameIn) {
  // A message keeps a status it does not know, such as "paused", whereas the calls below refuse
  // one. The last row shows that "Message" is not "message", that an unsupported item keeps its
  // keys as spelled, and that a null member is dropped on the way out. The schema key maxLength
  // likewise stays as it is and is not turned into snake case.
  expectWireCases<Output>({
      {&Output::is<Output::Message>,
       R"({"type": "message", "id": "m", "role": "assistant", "status": "paused", "content": [
           {"type": "output_text", "text": "Hi", "annotations": []}]})"},
      {&Output::is<Output::MCPApprovalRequest>,
       R"({"type": "mcp_approval_request", "id": "a", "arguments": "{}", "name": "n", "server_label": "s"})"},
      {&Output::is<Output::CompactionItem>,
       R"({"type": "compaction", "id": "c", "encrypted_content": "e", "created_by": "me"})"},
      {&Output::is<Output::ReasoningItem>,
       R"({"type": "reasoning", "id": "r", "summary": [{"type": "summary_text", "text": "s"}],
           "content": [{"type": "reasoning_text", "text": "t"}], "encrypted_content": "e",
           "status": "in_progress"})"},
      {&Output::is<Output::MCPListTools>,
       R"({"type": "mcp_list_tools", "id": "l", "server_label": "s", "error": "e", "tools": [
           {"name": "n", "input_schema": {"maxLength": 3, "enum": ["a", null]}, "description": "d",
            "annotations": [true]}]})"},
      {&Output::is<Output::Unsupported>, R"({"type": "Message", "oddKey": [1.5], "gone": null})",
       R"({"type": "Message", "oddKey": [1.5]})"},
  });
}

TEST(Output, EveryKindOfCallGoesOutAsItCameIn) {
  // The rows ask Output directly for the concrete call, without going through the ToolCall union.
  // The empty object among the file search results shows that the members of a result are
  // optional. Keys that are data, such as pageNo and myVar, must keep their spelling. Function
  // arguments are a string that holds JSON, and an empty input of a custom call is still written.
  expectWireCases<Output>({
      {&Output::is<Call::FileSearch>,
       R"({"type": "file_search_call", "id": "f", "queries": ["q"], "status": "searching", "results": [{},
           {"file_id": "i", "filename": "n", "score": 0.5, "text": "t", "attributes": {"pageNo": 2}}]})"},
      {&Output::is<Call::Function>,
       R"({"type": "function_call", "name": "n", "arguments": "{\"a\": 1}", "call_id": "c", "id": "i",
           "status": "incomplete"})"},
      {&Output::is<Call::Computer>,
       R"({"type": "computer_call", "id": "i", "action": {"type": "wait"}, "call_id": "c",
           "pending_safety_checks": [{"id": "s", "code": "c", "message": "m"}], "status": "completed"})"},
      {&Output::is<Call::ImageGeneration>,
       R"({"type": "image_generation_call", "id": "i", "result": "r", "status": "generating"})"},
      {&Output::is<Call::CodeInterpreter>,
       R"({"type": "code_interpreter_call", "id": "i", "code": "1", "container_id": "c",
           "outputs": [{"type": "logs", "logs": "l"}], "status": "interpreting"})"},
      {&Output::is<Call::LocalShell>,
       R"({"type": "local_shell_call", "id": "i", "call_id": "c", "status": "failed", "action": {
           "type": "exec", "command": ["ls"], "env": {"myVar": "1"}, "timeout_ms": 5, "user": "u",
           "working_directory": "/"}})"},
      {&Output::is<Call::Shell>,
       R"({"type": "shell_call", "call_id": "c", "id": "i", "environment": {"type": "local"},
           "action": {"commands": ["ls"], "max_output_length": 9, "timeout_ms": 5}, "status": "incomplete"})"},
      {&Output::is<Call::ApplyPatch>,
       R"({"type": "apply_patch_call", "call_id": "c", "operation": {"type": "delete_file", "path": "p"},
           "status": "completed", "id": "i"})"},
      {&Output::is<Call::MCP>,
       R"({"type": "mcp_call", "id": "i", "name": "n", "arguments": "{}", "server_label": "s",
           "approval_request_id": "a", "output": "o", "error": "e", "status": "calling"})"},
      {&Output::is<Call::Custom>,
       R"({"type": "custom_tool_call", "call_id": "c", "input": "", "name": "n", "id": "i"})"},
      {&Output::is<Call::WebSearch>,
       R"({"type": "web_search_call", "id": "i", "action": {"type": "open_page"}, "status": "searching"})"},
  });
}

TEST(Output, EveryKindOfToolOutputGoesOutAsItCameIn) {
  // The local shell row has a second text because its call_id is not kept. The image_url of a
  // screenshot is plain text, so "not a URL" passes, unlike the url of a citation. An acknowledged
  // safety check needs no more than its id. An exit code of 0 must be written, while a timeout has
  // no exit code at all.
  expectWireCases<Output>({
      {&Output::is<Answer::Computer>,
       R"({"type": "computer_call_output", "call_id": "c", "id": "i", "status": "completed",
           "output": {"type": "computer_screenshot", "file_id": "f", "image_url": "not a URL"},
           "acknowledged_safety_checks": [{"id": "s"}]})"},
      {&Output::is<Answer::Function>,
       R"({"type": "function_call_output", "call_id": "c", "output": "42", "id": "i", "status": "completed"})"},
      {&Output::is<Answer::LocalShell>,
       R"({"type": "local_shell_call_output", "id": "i", "output": "o", "status": "completed", "call_id": "c"})",
       R"({"type": "local_shell_call_output", "id": "i", "output": "o", "status": "completed"})"},
      {&Output::is<Answer::Shell>,
       R"({"type": "shell_call_output", "call_id": "c", "id": "i", "max_output_length": 9, "status": "completed",
           "output": [{"outcome": {"type": "exit", "exit_code": 0}, "stderr": "e", "stdout": "o"},
                      {"outcome": {"type": "timeout"}, "stderr": "", "stdout": ""}]})"},
      {&Output::is<Answer::ApplyPatch>,
       R"({"type": "apply_patch_call_output", "call_id": "c", "status": "failed", "id": "i", "output": "o",
           "created_by": "me"})"},
      {&Output::is<Answer::Custom>,
       R"({"type": "custom_tool_call_output", "call_id": "c", "id": "i",
           "output": [{"type": "input_text", "text": "t"}]})"},
  });
}

TEST(Output, OnlyADirectlyDecodedCallOrToolOutputIsUnsupportedInItsOwnUnion) {
  // Decoded as an Output, an unknown type becomes Output::Unsupported; the unsupported
  // alternatives of the inner unions are reached by decoding those unions directly. "mcp_call" is
  // a known call, but it is unknown among the tool outputs, so there it is unsupported.
  expectWireCases<Call>({{&Call::is<Call::Unsupported>, R"({"type": "MCP_CALL", "a": 1})"}});
  expectWireCases<Answer>({{&Answer::is<Answer::Unsupported>, R"({"type": "mcp_call", "a": 1})"}});
}

TEST(Output, MessagesKeepTheirPartsAndAnnotations) {
  using Content = Output::Message::Content;
  // The bytes 0 and 255 are the ends of the accepted range; 256 is refused in a later test. An
  // empty list of bytes is kept as well.
  expectWireCases<Content>({
      {&Content::is<Content::Text>,
       R"({"type": "output_text", "text": "a", "annotations": [], "logprobs": [
           {"bytes": [0, 255], "logprob": -0.5, "token": "a",
            "top_logprobs": [{"bytes": [], "logprob": -1, "token": "b"}]}]})"},
      {&Content::is<Content::Refusal>, R"({"type": "refusal", "refusal": "No."})"},
      {&Content::is<Content::Unsupported>, R"({"type": "output_audio", "data": "x"})"},
  });

  using Annotation = Content::Text::Annotation;
  // This url needs no escaping and so comes back unchanged. The other annotations refer to files
  // by plain identifiers, which are not parsed.
  expectWireCases<Annotation>({
      {&Annotation::is<Annotation::FileCitation>,
       R"({"type": "file_citation", "file_id": "f", "filename": "n", "index": 1})"},
      {&Annotation::is<Annotation::URLCitation>,
       R"({"type": "url_citation", "url": "https://a.example/b", "title": "t", "start_index": 1, "end_index": 2})"},
      {&Annotation::is<Annotation::ContainerFileCitation>,
       R"({"type": "container_file_citation", "container_id": "c", "file_id": "f", "filename": "n",
           "start_index": 1, "end_index": 2})"},
      {&Annotation::is<Annotation::FilePath>, R"({"type": "file_path", "file_id": "f", "index": 1})"},
      {&Annotation::is<Annotation::Unsupported>, R"({"type": "footnote", "index": 1})"},
  });
}

TEST(Output, ACitedWebAddressIsEscapedRatherThanRefused) {
  using Citation = Output::Message::Content::Text::Annotation::URLCitation;
  // Characters that a URL may not contain at their place are percent-encoded, and what is already
  // valid stays: %20 does not become %2520. Each é is two bytes in UTF-8 and so becomes %C3%A9.
  // Brackets are escaped in the query but kept around an IPv6 host, and a second # becomes %23
  // because the first one already starts the fragment. The type of the first pair also decides
  // that of the braced ones after it.
  for (auto [sent, kept] : {
           std::pair{"https://a.example/b|c?d[]=%20#e", "https://a.example/b%7Cc?d%5B%5D=%20#e"},
           {"https://a.example/b?c=%20&d=e#f", "https://a.example/b?c=%20&d=e#f"},
           {"https://a.example/été", "https://a.example/%C3%A9t%C3%A9"},
           {"https://[::1]:8/b#c#d", "https://[::1]:8/b#c%23d"},
       }) {
    // The address is placed in the JSON as it stands, so the samples must not contain quotes or
    // backslashes.
    const auto citation = decoded<Citation>(
        fmt::format(R"({{"url": "{}", "title": "t", "start_index": 1, "end_index": 2}})", sent));
    EXPECT_EQ(citation.url.absoluteString(), kept) << sent;
  }
  // Escaping does not rescue everything: text without a scheme is refused, and so is a space in
  // the host. The first two bodies also lack the title, yet the failure is reported at url.
  expectRefused<Citation>({
      {R"({"url": "not a URL"})", "dataCorrupted at url"},
      {R"({"url": "https://a b.example/"})", "dataCorrupted at url"},
      {"{}", "keyNotFound at url"},
  });
}

TEST(Output, ComputerActionsAreToldApart) {
  using Action = Call::Computer::Action;
  // Coordinates may have a fraction and scroll distances may be negative. A wait keeps nothing but
  // its type, so ms is lost, while an unsupported action keeps its other members.
  expectWireCases<Action>({
      {&Action::is<Action::Click>, R"({"type": "click", "button": "middle", "x": 10, "y": 20.5})"},
      {&Action::is<Action::DoubleClick>, R"({"type": "double_click", "x": 1, "y": 2})"},
      {&Action::is<Action::Drag>, R"({"type": "drag", "path": [{"x": 1, "y": 2}]})"},
      {&Action::is<Action::Keypress>, R"({"type": "keypress", "keys": ["ctrl", "c"]})"},
      {&Action::is<Action::Move>, R"({"type": "move", "x": 1, "y": 2})"},
      {&Action::is<Action::Screenshot>, R"({"type": "screenshot"})"},
      {&Action::is<Action::Scroll>, R"({"type": "scroll", "x": 1, "y": 2, "scroll_x": 3, "scroll_y": -4})"},
      {&Action::is<Action::TypeText>, R"({"type": "type", "text": "t"})"},
      {&Action::is<Action::Wait>, R"({"type": "wait", "ms": 5})", R"({"type": "wait"})"},
      {&Action::is<Action::Unsupported>, R"({"type": "pinch", "scale": 2})"},
  });
  // An action decoded directly checks its own type. The message gives a known type by the name of
  // its case, doubleClick, and not by its wire spelling double_click.
  expectRefused<Action::Screenshot>(
      {{R"({"type": "double_click"})",
        R"(dataCorrupted at type: Expected "screenshot" action type, got "doubleClick")"}});
  // An unknown type is shown with its wire text inside unsupported(...). That text has a
  // parenthesis followed by a quote, hence the delimiter x.
  expectRefused<Action::Wait>(
      {{R"({"type": "nap"})",
        R"x(dataCorrupted at type: Expected "wait" action type, got "unsupported("nap")")x"}});
}

TEST(Output, ACallRefusesAStatusThatOnlyOtherItemsHave) {
  // The statuses of calls are closed lists, and an unknown one fails the whole item instead of
  // making it unsupported. The rows use spellings that are valid for some other item, so one list
  // shared by all calls would wrongly accept them. For example, "interpreting" belongs to the code
  // interpreter and is refused for a file search.
  expectRefused<Output>({
      {R"({"type": "computer_call", "id": "i", "action": {"type": "wait"}, "call_id": "c", "status": "failed"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value failed"},
      {R"({"type": "function_call", "name": "n", "arguments": "", "call_id": "c", "status": "failed"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value failed"},
      {R"({"type": "file_search_call", "id": "i", "queries": [], "status": "interpreting"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value interpreting"},
      {R"({"type": "code_interpreter_call", "id": "i", "container_id": "c", "status": "searching"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value searching"},
      {R"({"type": "apply_patch_call", "call_id": "c", "operation": {"type": "delete_file", "path": "p"},
           "status": "incomplete"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value incomplete"},
      {R"({"type": "local_shell_call", "id": "i", "call_id": "c", "action": {"command": []}, "status": "incomplete"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value incomplete"},
  });
}

TEST(Output, TheUnionsInsideCallsAreToldApart) {
  using Operation = Call::ApplyPatch::Operation;
  // Deleting a file takes a path alone, while creating and updating also carry a diff.
  expectWireCases<Operation>({
      {&Operation::is<Operation::CreateFile>, R"({"type": "create_file", "path": "p", "diff": "+"})"},
      {&Operation::is<Operation::DeleteFile>, R"({"type": "delete_file", "path": "p"})"},
      {&Operation::is<Operation::UpdateFile>, R"({"type": "update_file", "path": "p", "diff": "-"})"},
      {&Operation::is<Operation::Unsupported>, R"({"type": "move_file", "to": "q"})"},
  });

  using Run = Call::CodeInterpreter::Output;
  // The url of an image is plain text here and is not checked as an address.
  expectWireCases<Run>({
      {&Run::is<Run::Logs>, R"({"type": "logs", "logs": "l"})"},
      {&Run::is<Run::Image>, R"({"type": "image", "url": "not a URL"})"},
      {&Run::is<Run::Unsupported>, R"({"type": "table", "rows": []})"},
  });

  using Step = Call::WebSearch::Action;
  // The url of open_page is given here but left out in the web search call further up, so it is
  // optional.
  expectWireCases<Step>({
      {&Step::is<Step::Search>,
       R"({"type": "search", "queries": ["a"], "query": "b", "sources": [{"type": "url", "url": "u"}]})"},
      {&Step::is<Step::OpenPage>, R"({"type": "open_page", "url": "u"})"},
      {&Step::is<Step::FindInPage>, R"({"type": "find_in_page", "url": "u", "pattern": "p"})"},
      {&Step::is<Step::Unsupported>, R"({"type": "scroll_page"})"},
  });
}

TEST(Output, EveryOutcomeButATimeOutIsAnExit) {
  using Outcome = Answer::Shell::Outcome;
  // A type other than "timeout" is read as an exit, and its own name is lost: "killed" with 137 is
  // written as "exit" with 137.
  EXPECT_TRUE(encodesAs(decoded<Outcome>(R"({"type": "killed", "exit_code": 137})"),
                        R"({"type": "exit", "exit_code": 137})"));
  // A timeout does not look at exit_code, so even a value of the wrong type there does no harm.
  // For an exit the member is required.
  EXPECT_FALSE(decoded<Outcome>(R"({"type": "timeout", "exit_code": "x"})").exitCode);
  expectRefused<Outcome>({{R"({"type": "exit"})", "keyNotFound at exit_code"}});
}

TEST(Output, CallsAndToolOutputsWriteTheirMembersInTheirOwnOrder) {
  // A case holds a text with its members out of order and the exact text expected from the
  // encoder. Some inner types are also replaced by a fixed spelling: "api" becomes "url" for a
  // source, "run" becomes "exec" for a local shell action, and "screenshot" becomes
  // "computer_screenshot". Empty lists and objects are written, not left out. The expected pieces
  // are adjacent literals that join without a space, since the encoder writes none.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"status": "completed", "result": "r", "id": "i", "type": "image_generation_call"})",
       R"({"type":"image_generation_call","id":"i","result":"r","status":"completed"})"},
      {R"({"status": "failed", "action": {"url": "u", "pattern": "p", "type": "find_in_page"}, "id": "i",
          "type": "web_search_call"})",
       R"({"type":"web_search_call","id":"i","action":{"type":"find_in_page","pattern":"p","url":"u"},)"
       R"("status":"failed"})"},
      {R"({"status": "searching", "action": {"query": "q", "sources": [{"url": "u", "type": "api"}],
          "queries": [], "type": "search"}, "id": "i", "type": "web_search_call"})",
       R"({"type":"web_search_call","id":"i","action":{"type":"search","queries":[],)"
       R"("sources":[{"type":"url","url":"u"}],"query":"q"},"status":"searching"})"},
      {R"({"status": "completed", "call_id": "c", "action": {"working_directory": "/", "user": "u",
          "timeout_ms": 1, "env": {}, "command": [], "type": "run"}, "id": "i", "type": "local_shell_call"})",
       R"({"type":"local_shell_call","id":"i","action":{"type":"exec","command":[],"env":{},"timeout_ms":1,)"
       R"("user":"u","working_directory":"/"},"call_id":"c","status":"completed"})"},
      {R"({"status": "completed", "environment": {"container_id": "x", "type": "container_reference"}, "id": "i",
          "call_id": "c", "action": {"timeout_ms": 2, "max_output_length": 1, "commands": []},
          "type": "shell_call"})",
       R"({"type":"shell_call","action":{"commands":[],"max_output_length":1,"timeout_ms":2},"call_id":"c",)"
       R"("id":"i","environment":{"type":"container_reference","container_id":"x"},"status":"completed"})"},
      {R"({"status": "in_progress", "id": "i", "output": "42", "call_id": "c", "type": "function_call_output"})",
       R"({"type":"function_call_output","call_id":"c","output":"42","id":"i",)"
       R"("status":"in_progress"})"},
      {R"({"created_by": "me", "output": "o", "id": "i", "status": "completed", "call_id": "c",
          "type": "apply_patch_call_output"})",
       R"({"type":"apply_patch_call_output","call_id":"c","status":"completed","id":"i","output":"o",)"
       R"("created_by":"me"})"},
      {R"({"status": "completed", "acknowledged_safety_checks": [], "id": "i",
          "output": {"image_url": "u", "file_id": "f", "type": "screenshot"}, "call_id": "c",
          "type": "computer_call_output"})",
       R"({"type":"computer_call_output","call_id":"c","output":{"type":"computer_screenshot","file_id":"f",)"
       R"("image_url":"u"},"id":"i","acknowledged_safety_checks":[],"status":"completed"})"},
      {R"({"status": "incomplete", "max_output_length": 1, "id": "i", "output": [{"stdout": "o", "stderr": "e",
          "outcome": {"exit_code": 1, "type": "exit"}}], "call_id": "c", "type": "shell_call_output"})",
       R"({"type":"shell_call_output","call_id":"c","output":[{"outcome":{"type":"exit","exit_code":1},)"
       R"("stderr":"e","stdout":"o"}],"id":"i","max_output_length":1,"status":"incomplete"})"},
  };
  // This compares strings and not parsed values, so a changed order of members fails here even
  // where the wire cases above still pass.
  for (auto [text, written] : cases) EXPECT_EQ(json::encode(decoded<Output>(text), aiCoding), written);
}

// Joins the spellings in the order of allCases(), with a space behind each one, which is why the
// expected strings below end in a space. It also checks for every list that "queued", a status of
// whole responses, is refused.
template <class Status>
std::string spellingsOf() {
  std::string text;
  for (const Status& status : Status::allCases()) text.append(status.rawValue()).append(" ");
  EXPECT_FALSE(Status::fromRawValue("queued"));
  return text;
}

TEST(Output, EachItemHasItsOwnStatuses) {
  // These strings fix both the spellings and their order. An apply_patch output can fail but not
  // be in progress, and for its call it is the other way round. File search and web search accept
  // the same five statuses but list the last two in opposite order, so swapping the two types
  // would be noticed.
  EXPECT_EQ(spellingsOf<Answer::Status>(), "in_progress completed incomplete ");
  EXPECT_EQ(spellingsOf<Answer::ApplyPatch::Status>(), "completed failed ");
  EXPECT_EQ(spellingsOf<Call::ApplyPatch::Status>(), "in_progress completed ");
  EXPECT_EQ(spellingsOf<Call::CodeInterpreter::Status>(),
            "in_progress completed incomplete interpreting failed ");
  EXPECT_EQ(spellingsOf<Call::FileSearch::Status>(), "in_progress searching completed incomplete failed ");
  EXPECT_EQ(spellingsOf<Call::ImageGeneration::Status>(), "in_progress completed generating failed ");
  EXPECT_EQ(spellingsOf<Call::LocalShell::Status>(), "in_progress completed failed ");
  EXPECT_EQ(spellingsOf<Call::MCP::Status>(), "in_progress completed failed incomplete calling ");
  EXPECT_EQ(spellingsOf<Call::WebSearch::Status>(), "in_progress searching completed failed incomplete ");
}

TEST(Output, AMalformedItemOfAKnownKindFailsAtItsFirstBadMember) {
  // The path in each row shows which member is read first when several are missing. Creating a
  // file reports path, but updating one reports diff. A null is valueNotFound and an absent key is
  // keyNotFound. The number 42 is refused as a function output although the string "42" is
  // accepted, and 256 does not fit into a byte. A fault deep in an annotation fails the whole item
  // and is reported with its full path.
  expectRefused<Output>({
      {R"({"type": null})", "valueNotFound at type"},
      {R"({"type": "message", "id": "m"})", "keyNotFound at role"},
      {R"({"type": "message", "id": "m", "role": "user", "status": "completed", "content": [
           {"type": "output_text", "text": "", "annotations": [{"type": "url_citation", "url": ""}]}]})",
       "dataCorrupted at content[0].annotations[0].url"},
      {R"({"type": "message", "id": "m", "role": "user", "status": "completed", "content": [
           {"type": "output_text", "text": "", "annotations": [], "logprobs": [{"bytes": [256]}]}]})",
       "dataCorrupted at content[0].logprobs[0].bytes[0]"},
      {R"({"type": "reasoning", "id": "r", "summary": [], "status": "failed"})",
       "dataCorrupted at status: Cannot initialize Status from invalid String value failed"},
      {R"({"type": "mcp_list_tools", "id": "l", "server_label": "s", "tools": [{"name": "n", "input_schema": []}]})",
       "dataCorrupted at tools[0].input_schema: Expected .object, got "},
      {R"({"type": "apply_patch_call"})", "keyNotFound at operation"},
      {R"({"type": "apply_patch_call", "operation": {"type": "create_file"}})",
       "keyNotFound at operation.path"},
      {R"({"type": "apply_patch_call", "operation": {"type": "update_file"}})",
       "keyNotFound at operation.diff"},
      {R"({"type": "image_generation_call", "id": "i", "result": null})", "valueNotFound at result"},
      {R"({"type": "mcp_call", "id": "i"})", "keyNotFound at name"},
      {R"({"type": "function_call_output", "call_id": "c", "output": 42})", "typeMismatch at output"},
  });
}

TEST(Output, MembersAreWrittenInTheirOwnOrder) {
  // The initializers follow the order of the struct, which differs from the order on the wire:
  // there arguments come before name, and error before output. The approval request and the status
  // are not set and so must be missing from the text.
  const Output call =
      Call::MCP{.id = "i", .name = "n", .arguments = "a", .serverLabel = "s", .output = "o", .error = "e"};
  // The item answers to the ToolCall union as well as to the concrete call, although it was built
  // from the concrete one.
  EXPECT_TRUE(call.is<Call>());
  EXPECT_EQ(
      json::encode(call, aiCoding),
      R"({"type":"mcp_call","id":"i","arguments":"a","name":"n","server_label":"s","error":"e","output":"o"})");
}

}  // namespace
}  // namespace quorvo::QuorvoAIAPI::Responses
