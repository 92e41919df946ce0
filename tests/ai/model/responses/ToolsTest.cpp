/*
 * Checks the JSON form of the tools a request can offer. Texts are decoded into Tool or one of its
 * parts and encoded again, and builder functions are compared with the text they should produce.
 * An unknown kind is kept in an Unsupported alternative where the variant has one, while a known
 * kind with a bad body is an error. The environments and skills of the shell tool and the filters
 * of file search are also tested by themselves. The tests keep no common state.
 */
#include "ai/model/responses/tools/Tools.h"
#include "tests/support/common/Waiting.h"
#include "tests/support/model/WireCases.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace {

using namespace test;
using Environment = Tool::FunctionShell::Environment;
using Skill = Environment::ContainerAuto::Skill;
using Filter = Tool::FileSearch::Filter;

// Tool meets the same concept as the kinds it wraps, so a constrained function can take either the
// wrapper or a concrete tool. Unsupported counts as a tool too, which lets an unknown one travel
// through the same code.
static_assert(QuorvoAIResponsesToolProtocol<Tool> && QuorvoAIResponsesToolProtocol<Tool::WebSearch> &&
              QuorvoAIResponsesToolProtocol<Tool::Unsupported>);
static_assert(QuorvoAIResponsesFunctionShellEnvironmentProtocol<Environment::Local> &&
              QuorvoAIResponsesFunctionShellSkillProtocol<Skill::Inline>);

TEST(Tool, EveryKindGoesOutAsItCameIn) {
  // Zeros and empty lists count as set: output_compression 0, partial_images 0 and an empty
  // allowed_domains have to come back, so the encoder must not drop them as if absent. An
  // unfamiliar approval policy such as sometimes is kept. Two rows change on the way:
  // user_location loses its type and local_shell loses the stray more. custom is not a kind Tool
  // knows and is kept whole as Unsupported.
  expectWireCases<Tool>({
      {&Tool::is<Tool::Function>, R"({"type": "function", "name": "f", "strict": false, "description": "d",
          "parameters": {"additionalProperties": false, "enum": ["a", null]}})"},
      {&Tool::is<Tool::FileSearch>,
       R"({"type": "file_search", "vector_store_ids": ["v"], "max_num_results": 3,
          "filters": {"type": "eq", "key": "k", "value": "v"},
          "ranking_options": {"ranker": "default_2024_11_15", "score_threshold": 0.5,
                              "hybrid_search": {"embedding_weight": 0.25, "text_weight": 0.75}}})"},
      {&Tool::is<Tool::Computer>, R"({"type": "computer_use_preview", "environment": "linux",
          "display_width": 1024, "display_height": 768})"},
      {&Tool::is<Tool::WebSearch>, R"({"type": "web_search", "filters": {"allowed_domains": []},
          "search_context_size": "low", "external_web_access": false,
          "user_location": {"country": "c", "region": "r", "city": "y", "timezone": "t"}})"},
      {&Tool::is<Tool::WebSearch>,
       R"({"type": "web_search_2025_08_26", "user_location": {"type": "approximate"}})",
       R"({"type": "web_search_2025_08_26", "user_location": {}})"},
      {&Tool::is<Tool::MCP>, R"({"type": "mcp", "server_label": "l", "server_description": "d",
          "server_url": "https://mcp.example/a", "connector_id": "connector_gmail", "authorization": "a",
          "headers": {"X-MyKey": "v"}, "allowed_tools": [], "require_approval": "sometimes"})"},
      {&Tool::is<Tool::MCP>, R"({"type": "mcp", "server_label": "l", "allowed_tools": {"read_only": true},
          "require_approval": {"always": {}, "never": {"tool_names": ["t"]}}})"},
      {&Tool::is<Tool::CodeInterpreter>, R"({"type": "code_interpreter", "container": "auto"})"},
      {&Tool::is<Tool::CodeInterpreter>, R"({"type": "code_interpreter", "container": {"type": "auto",
          "file_ids": ["f"], "memory_limit": "4g", "network_policy": {"type": "allowlist",
          "allowed_domains": [], "domain_secrets": [{"domain": "d", "name": "n", "value": "v"}]}}})"},
      {&Tool::is<Tool::ImageGeneration>,
       R"({"type": "image_generation", "size": "1024x1536", "quality": "low",
          "output_format": "png", "background": "opaque", "action": "edit", "moderation": "low",
          "output_compression": 0, "partial_images": 0, "model": "m", "input_fidelity": "high",
          "input_image_mask": {"file_id": "f"}})"},
      {&Tool::is<Tool::ApplyPatch>, R"({"type": "apply_patch"})"},
      {&Tool::is<Tool::LocalShell>, R"({"type": "local_shell", "more": 1})", R"({"type": "local_shell"})"},
      {&Tool::is<Tool::FunctionShell>, R"({"type": "shell", "environment": {"type": "local"}})"},
      {&Tool::is<Tool::Unsupported>, R"({"type": "custom", "name": "n"})"},
  });
  // Both web search spellings decode to Tool::WebSearch, so the value has to remember which one it
  // read, or the longer form would go out as the plain one.
  EXPECT_EQ(decoded<Tool>(R"({"type": "web_search_2025_08_26"})").type(),
            Tool::ToolType::webSearch_2025_08_26);
  EXPECT_TRUE(encodesAs(std::vector{Tool::applyPatch(), Tool::localShell()},
                        R"([{"type": "apply_patch"}, {"type": "local_shell"}])"));
}

TEST(Tool, AKnownKindWithABadBodyIsRefused) {
  // A recognised type settles which tool is meant, and a bad body then raises an error instead of
  // making the tool Unsupported. Where two shapes are allowed, as for allowed_tools, one message
  // covers both and the path stops at the member. The code interpreter calls its automatic
  // container auto and the shell calls its own container_auto, so the two tags are not
  // interchangeable.
  expectRefused<Tool>({
      {R"({"type": "function", "name": "f", "parameters": {}})", "keyNotFound at strict"},
      {R"({"type": "function", "name": "f", "parameters": null})", "dataCorrupted at parameters"},
      {R"({"type": "web_search", "filters": {}})", "keyNotFound at filters.allowed_domains"},
      {R"({"type": "mcp", "server_label": "l", "server_url": ""})", "dataCorrupted at server_url"},
      {R"({"type": "mcp", "server_label": "l", "allowed_tools": ["a", 1]})",
       "dataCorrupted at allowed_tools: Expected array of tool names or tool filter object for "
       "allowed_tools"},
      {R"({"type": "mcp", "server_label": "l", "require_approval": true})",
       "dataCorrupted at require_approval: Expected policy string or filter object for require_approval"},
      {R"({"type": "code_interpreter", "container": {"type": "container_auto"}})",
       "dataCorrupted at container: Expected container ID string or auto container object"},
      {R"({"type": "shell", "environment": {"type": "container_auto", "network_policy": {"type": "open"}}})",
       "dataCorrupted at environment.network_policy: Unsupported network policy type: open"},
  });
  // The type is required even when the concrete tool is decoded directly.
  expectRefused<Tool::FunctionShell>({{"{}", "keyNotFound at type"}});
}

// The place of type varies by tool: function, computer and file search write it last, the others
// here write it first. Moving it to one common place would break these exact texts.
TEST(Tool, MembersAreWrittenInTheirOwnOrder) {
  // The sources list their members in a different order from the expected texts, at nested levels
  // as well, so an encoder that replayed its input would fail.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"type": "function", "description": "d", "strict": true, "parameters": {}, "name": "f"})",
       R"({"name":"f","parameters":{},"strict":true,"description":"d","type":"function"})"},
      {R"({"type": "computer_use_preview", "environment": "mac", "display_width": 2, "display_height": 1})",
       R"({"display_height":1,"display_width":2,"environment":"mac","type":"computer_use_preview"})"},
      {R"({"type": "file_search", "max_num_results": 2, "ranking_options": {"hybrid_search": {"text_weight": 1,
          "embedding_weight": 0}, "score_threshold": 1, "ranker": "auto"}, "vector_store_ids": []})",
       R"({"vector_store_ids":[],"ranking_options":{"ranker":"auto","score_threshold":1,)"
       R"("hybrid_search":{"embedding_weight":0,"text_weight":1}},"max_num_results":2,"type":"file_search"})"},
      {R"({"require_approval": "never", "allowed_tools": [], "headers": {}, "authorization": "a",
          "connector_id": "connector_dropbox", "server_url": "https://mcp.example/", "server_description": "d",
          "server_label": "l", "type": "mcp"})",
       R"({"type":"mcp","server_label":"l","server_description":"d","server_url":"https://mcp.example/",)"
       R"("connector_id":"connector_dropbox","authorization":"a","headers":{},"allowed_tools":[],)"
       R"("require_approval":"never"})"},
      {R"({"external_web_access": true, "user_location": {"timezone": "t", "country": "c"},
          "search_context_size": "high", "filters": {"allowed_domains": []}, "type": "web_search"})",
       R"({"type":"web_search","filters":{"allowed_domains":[]},"search_context_size":"high",)"
       R"("user_location":{"country":"c","timezone":"t"},"external_web_access":true})"},
      {R"({"container": {"network_policy": {"domain_secrets": [], "allowed_domains": [], "type": "allowlist"},
          "memory_limit": "1g", "file_ids": [], "type": "auto"}, "type": "code_interpreter"})",
       R"({"type":"code_interpreter","container":{"type":"auto","file_ids":[],"memory_limit":"1g",)"
       R"("network_policy":{"type":"allowlist","allowed_domains":[],"domain_secrets":[]}}})"},
      {R"({"environment": {"skills": [{"version": "1", "skill_id": "s", "type": "skill_reference"},
          {"source": {"type": "base64", "media_type": "application/zip", "data": "x"}, "name": "n",
           "description": "d", "type": "inline"}], "network_policy": {"type": "disabled"}, "memory_limit": "4g",
          "file_ids": [], "type": "container_auto"}, "type": "shell"})",
       R"({"type":"shell","environment":{"type":"container_auto","file_ids":[],"memory_limit":"4g",)"
       R"("network_policy":{"type":"disabled"},"skills":[{"type":"skill_reference","skill_id":"s","version":"1"},)"
       R"({"type":"inline","description":"d","name":"n",)"
       R"("source":{"data":"x","media_type":"application/zip","type":"base64"}}]}})"},
      {R"({"input_image_mask": {"image_url": "u"}, "partial_images": 1, "model": "gpt-image-1", "size": "auto",
          "type": "image_generation"})",
       R"({"type":"image_generation","size":"auto","partial_images":1,"model":"gpt-image-1",)"
       R"("input_image_mask":{"image_url":"u"}})"},
  };
  // The comparison is exact, so a whole number such as 1 must also stay without a decimal point.
  for (auto [text, written] : cases) EXPECT_EQ(json::encode(decoded<Tool>(text), aiCoding), written);
}

TEST(Tool, AnMCPToolIsMadeForAConnectorOrAServer) {
  // The arguments are positional, connector first and label second, and {} skips an optional one.
  // What is skipped is absent from the JSON and not written as null.
  const auto gmail = Tool::MCP::fromConnectorID(Tool::MCP::ConnectorID::gmail, "mail", {}, {}, {}, {},
                                                Tool::MCP::RequireApproval::Policy::never);
  EXPECT_TRUE(encodesAs(
      Tool(gmail),
      R"({"type": "mcp", "server_label": "mail", "connector_id": "connector_gmail", "require_approval": "never"})"));

  // The server form takes the URL first, then label, description, authorization, headers, allowed
  // tools and approval. The compiler cannot notice two neighbouring strings being swapped, but the
  // distinct values here would show it.
  const auto server =
      Tool::MCP::fromServerURL(URL::parse("https://mcp.example/a").value(), "remote", "d", "a",
                               {{{"X-Key", "v"}}}, Tool::MCP::AllowedTools::ToolNames{"t"}, {});
  // Encoded without the Tool wrapper, an MCP tool still writes its own type, so both ways give a
  // complete object.
  EXPECT_TRUE(encodesAs(server, R"({"type": "mcp", "server_label": "remote", "server_description": "d",
      "server_url": "https://mcp.example/a", "authorization": "a", "headers": {"X-Key": "v"},
      "allowed_tools": ["t"]})"));
}

TEST(ShellTool, KnowsItsEnvironmentsAndSkills) {
  // Kinds are matched with regard to case: Local is not local, so it becomes Unsupported with its
  // image kept. Empty file_ids and skills are written back as empty arrays and not dropped.
  expectWireCases<Environment>({
      {&Environment::is<Environment::Local>,
       R"({"type": "local", "skills": [{"name": "n", "path": "p", "description": "d"}]})"},
      {&Environment::is<Environment::ContainerReference>,
       R"({"type": "container_reference", "container_id": "c"})"},
      {&Environment::is<Environment::ContainerAuto>,
       R"({"type": "container_auto", "file_ids": [], "skills": [],
          "memory_limit": "2g", "network_policy": {"type": "disabled"}})"},
      {&Environment::is<Environment::Unsupported>, R"({"type": "Local", "image": "i"})"},
  });
  // The source of an inline skill is carried as text: * is not base64 and url is not the type that
  // fromData writes, yet both come back unchanged.
  expectWireCases<Skill>({
      {&Skill::is<Skill::Reference>, R"({"type": "skill_reference", "skill_id": "s", "version": "1"})"},
      {&Skill::is<Skill::Inline>, R"({"type": "inline", "name": "n", "description": "d",
          "source": {"data": "*", "media_type": "application/x-tar", "type": "url"}})"},
      {&Skill::is<Skill::Unsupported>, R"({"type": "bundle"})"},
  });
  using Source = Skill::Inline::Source;
  // The builder does the base64 step itself, so callers pass raw bytes: abc goes out as YWJj and
  // type is set to match.
  EXPECT_TRUE(encodesAs(Source::fromData(Data("abc"), Source::MediaType::applicationZip),
                        R"({"data": "YWJj", "media_type": "application/zip", "type": "base64"})"));
}

TEST(ShellTool, AMemberDecodedByItselfChecksItsType) {
  // The type travels as an empty std::type_identity argument, which lets the lambda deduce T and
  // spares the awkward syntax for giving a lambda explicit template arguments.
  auto complaint = []<class T>(std::type_identity<T>) {
    // debugDescription gives the message alone, without the error kind and path that description
    // puts in front.
    return thrownBy<json::DecodingError>([] { decoded<T>(R"({"type": "x"})"); }).debugDescription();
  };
  // Inside Environment the type x would be kept as Unsupported, but the concrete struct insists on
  // its own tag.
  EXPECT_EQ(complaint(std::type_identity<Environment::Local>()), "Expected local environment type, got x");
  EXPECT_EQ(complaint(std::type_identity<Skill::Reference>()), "Expected skill_reference type, got x");
  EXPECT_EQ(complaint(std::type_identity<Tool::CodeInterpreter::Container::Auto>()),
            "Expected auto container type, got x");
}

TEST(FileSearchFilter, BuildersWriteTheirOperators) {
  // The values cover strings, a bool, whole and fractional numbers, and lists of strings or
  // numbers. Each must keep its JSON type: a string literal can convert to bool in C++, which
  // would turn v into true. and_ and or_ end in an underscore because the bare words are reserved.
  const Filter filter = Filter::and_({
      Filter::equal("k", "v"),
      Filter::notEqual("k", true),
      Filter::or_({Filter::greaterThan("k", 1), Filter::greaterThanOrEqual("k", 1.5)}),
      Filter::lessThan("k", 0),
      Filter::lessThanOrEqual("k", 2),
      Filter::in("k", {"a", "b"}),
      Filter::notIn("k", {1, 2}),
  });
  // The operators are shortened on the wire, for example greaterThanOrEqual to gte and notIn to
  // nin. The or group sits inside the and group, so nesting is covered too.
  const char* wire = R"({"type": "and", "filters": [
      {"key": "k", "type": "eq", "value": "v"}, {"key": "k", "type": "ne", "value": true},
      {"type": "or", "filters": [{"key": "k", "type": "gt", "value": 1},
                                 {"key": "k", "type": "gte", "value": 1.5}]},
      {"key": "k", "type": "lt", "value": 0}, {"key": "k", "type": "lte", "value": 2},
      {"key": "k", "type": "in", "value": ["a", "b"]}, {"key": "k", "type": "nin", "value": [1, 2]}]})";
  EXPECT_TRUE(encodesAs(filter, wire));
  // Reading the same text back shows that the value kinds stay apart: true does not become 1, and
  // 1.5 is not cut to a whole number.
  EXPECT_TRUE(encodesAs(decoded<Filter>(wire), wire));
  // An empty array fits both list kinds, as it has no element to decide by, and it is read as a
  // list of strings.
  EXPECT_TRUE(decoded<Filter::Value>("[]").is<std::vector<std::string>>());
}

TEST(FileSearchFilter, RefusesUnknownShapesAndEndlessNesting) {
  // Makes a chain of or groups with an empty innermost list: depth 2 gives {"type": "or",
  // "filters": [{"type": "or", "filters": []}]}. Each group costs two levels of JSON, an object
  // and an array.
  auto nested = [](int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += R"({"type": "or", "filters": [)";
    for (int level = 0; level < depth; ++level) text += "]}";
    return text;
  };
  // Half the limit in groups uses at most the full limit in JSON levels and is accepted. If the
  // limit were 10, 5 groups would take exactly 10.
  EXPECT_TRUE(encodesAs(decoded<Filter>(nested(json::maximumDepth / 2)), nested(json::maximumDepth / 2)));
  // Filters have no Unsupported case, so an unknown or wrongly cased operator is an error. A list
  // must hold values of one kind, and null is no value. The last row adds one group, which in the
  // same example means 12 levels against 10; it names just the error kind and leaves the path
  // open.
  expectRefused<Filter>({
      {R"({"type": "EQ"})", "dataCorrupted at type: Invalid filter type"},
      {R"({"type": "eq", "key": "k", "value": null})", "dataCorrupted at value: Invalid filter value"},
      {R"({"type": "in", "key": "k", "value": ["a", 1]})", "dataCorrupted at value: Invalid filter value"},
      {nested(json::maximumDepth / 2 + 1), "dataCorrupted"},
  });
}

}  // namespace

}  // namespace quorvo::QuorvoAIAPI::Responses
