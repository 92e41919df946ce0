/*
 * Starts a Node server as a child process and controls it over its standard input and output. The
 * server first prints one JSON object of settings, which the constructor puts into this process's
 * environment; from then on each command is a JSON array on one line and gets one line back.
 * Answers are written as JSON by hand, and the replies are read into the plain structs that tests
 * compare. All commands pass through `call`, which keeps each reply with its command.
 */
#include "tests/support/service/LocalService.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <cstdlib>
#include <utility>

#include "platform/base/Base64.h"

// The fixture reads with simdjson itself, so that a fault in our coders cannot hide in both sides of a test.
namespace quorvo::test {
namespace {

using Element = simdjson::dom::element;

std::vector<std::string> commandLine(const TemporaryFolder& folder, LocalService::Recording recording,
                                     LocalService::Certificate certificate) {
  // Indexed by the enumerator's value, so the order must be that of `Certificate`.
  constexpr const char* kinds[] = {"selfSigned", "issued", "expired", "notYetValid"};
  std::vector<std::string> words{"node",          QUORVO_SOURCE_DIR "/tests/support/service/serve.js",
                                 "--folder",      folder.path(),
                                 "--certificate", kinds[std::to_underlying(certificate)]};
  if (recording == LocalService::Recording::off) words.emplace_back("--no-record");
  return words;
}

// Escapes only quotes and backslashes, so `a"b` becomes `"a\"b"`. The text must hold no control
// characters: JSON forbids them raw in a string, and a newline would also split the command in
// two.
std::string textJSON(std::string_view text) {
  std::string json;
  for (char c : text) json += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
  return '"' + json + '"';
}

// Base64 carries any bytes through JSON, even those that are no UTF-8, and keeps the command on
// one line: `hi` becomes `{"base64":"aGk="}`.
std::string bytesJSON(std::string_view bytes) {
  return fmt::format(R"({{"base64":"{}"}})", platform::base64Encode(bytes));
}

std::string answerJSON(const Answer& answer) {
  // Both tables are indexed by enumerator value and must keep the order of `Hold` and `Ending`.
  constexpr const char* holds[] = {"nothing", "head", "chunks"};
  constexpr const char* endings[] = {"end", "stall", "reset", "truncate", "cut"};
  std::vector<std::string> headers;
  for (const auto& [name, value] : answer.headers) headers.push_back(textJSON(name) + ':' + textJSON(value));
  // The object stays open, without its last brace, so that the optional members can be appended
  // below. A member that is not set is left out, which keeps an empty `raw` or `chunks` distinct
  // from none.
  std::string json = fmt::format(
      R"({{"status":{},"headers":{{{}}},"body":{},"repeat":{},"pause":{},"hold":"{}","ending":"{}","times":{})",
      answer.status, fmt::join(headers, ","), bytesJSON(answer.body), answer.repeat, answer.pause.count(),
      holds[std::to_underlying(answer.hold)], endings[std::to_underlying(answer.ending)], answer.times);
  if (answer.chunks) {
    std::vector<std::string> chunks;
    for (const std::string& chunk : *answer.chunks) chunks.push_back(bytesJSON(chunk));
    json += fmt::format(R"(,"chunks":[{}])", fmt::join(chunks, ","));
  }
  if (answer.fill)
    json += fmt::format(R"(,"fill":{{"piece":{},"bytes":{},"after":{}}})", bytesJSON(answer.fill->piece),
                        answer.fill->bytes, bytesJSON(answer.fill->after));
  if (answer.raw) json += R"(,"raw":)" + bytesJSON(*answer.raw);
  return json + '}';
}

std::string textOf(Element text) { return std::string(text.get_string().value()); }

// The copy is made before the decoded temporary that `view` looks into goes away.
std::string bytesOf(Element bytes) {
  return std::string(platform::base64Decode(textOf(bytes["base64"])).value().view());
}

RecordedRequest::Part partOf(Element part) {
  RecordedRequest::Part result{.name = textOf(part["name"]), .content = bytesOf(part["content"])};
  // Looks at the error first, since reading a missing member would throw. A part with a file name
  // must have a type too.
  if (!part["fileName"].error()) {
    result.fileName = textOf(part["fileName"]);
    result.type = textOf(part["type"]);
  }
  return result;
}

RecordedRequest requestOf(Element request) {
  RecordedRequest result{
      .method = textOf(request["method"]),
      .path = textOf(request["path"]),
      .query = textOf(request["query"]),
      .body = bytesOf(request["body"]),
      .connection = request["connection"],
  };
  for (auto [name, value] : request["headers"].get_object()) result.headers.emplace(name, textOf(value));
  for (Element part : request["parts"].get_array()) result.parts.push_back(partOf(part));
  return result;
}

}  // namespace

// `folder_` is declared before `process_`, so it exists when the command line is made, and is
// removed only after the process object is gone.
LocalService::LocalService(Recording recording, Certificate certificate)
    : process_(commandLine(folder_, recording, certificate)) {
  // Elements point into the parser's memory, so the parser must outlive them; `textOf` copies what
  // is kept.
  simdjson::dom::parser parser;
  Element environment = parser.parse(process_.readLine().value());
  // This changes the environment of the whole test process and replaces earlier values, so a
  // second service takes over the settings of the first. Code that reads them must do so
  // afterwards, and no other thread should be using the environment meanwhile.
  for (auto [name, value] : environment.get_object())
    setenv(std::string(name).c_str(), textOf(value).c_str(), 1);
  origin_ = textOf(environment["QUORVO_AI_URL"]);
  rootFile_ = textOf(environment["SSL_CERT_FILE"]);
}

URL LocalService::url(std::string_view pathAndQuery) const {
  return URL::parse(origin_ + std::string(pathAndQuery)).value();
}

void LocalService::script(std::string_view prefix, const Answer& answer) {
  call(fmt::format(R"(["script",{},{}])", textJSON(prefix), answerJSON(answer)));
}

void LocalService::release(int count) { call(fmt::format(R"(["release",{}])", count)); }

std::vector<RecordedRequest> LocalService::requests(std::string_view prefix) {
  simdjson::dom::parser parser;
  Element recorded = parser.parse(call(fmt::format(R"(["requests",{}])", textJSON(prefix))));
  std::vector<RecordedRequest> requests;
  for (Element request : recorded.get_array()) requests.push_back(requestOf(request));
  return requests;
}

std::int64_t LocalService::openAnswers() { return std::stoll(call(R"(["openAnswers"])")); }

LocalService::Sending LocalService::sending() {
  simdjson::dom::parser parser;
  Element sending = parser.parse(call(R"(["sending"])"));
  return {.bytes = sending["bytes"], .waiting = sending["waiting"]};
}

// The lock spans both the write and the read; otherwise two threads could take each other's
// replies. The reply is read even for commands that ignore it, or the next command would get it.
// If the process has ended and there is no line, `value` throws.
std::string LocalService::call(const std::string& command) {
  std::lock_guard lock(mutex_);
  process_.write(command + '\n');
  return process_.readLine().value();
}

}  // namespace quorvo::test
