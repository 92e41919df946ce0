// The least that reading an event stream can cost: libcurl's callback, simdjson, and one struct.

#include <curl/curl.h>
#include <simdjson.h>

#include <cstdlib>
#include <string>

#include "bench/harness/Measurement.h"

namespace quorvo::bench {
namespace {

// Owns copies of its strings, because the parser's results point into buffers that its next parse
// overwrites.
struct Delta {
  std::string itemID;
  std::int64_t outputIndex;
  std::int64_t contentIndex;
  std::string delta;
  std::int64_t sequenceNumber;
};

struct Reader {
  // Chunks break anywhere, so a line counts only once its newline has come. After "data: {"
  // nothing is decoded and the text waits in `pending`; a following "}\n" completes the line and
  // `decode` gets "{}".
  void take(std::string_view chunk) {
    pending += chunk;
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line(pending.data() + start, end - start);
      if (line.starts_with("data: ")) decode(line.substr(6));
    }
    // Erased once after the loop: the line views point into `pending`, and an erase for each line
    // would shift the rest every time.
    pending.erase(0, start);
  }

  // Events of other types return before they are counted, so `events` holds text deltas alone.
  void decode(std::string_view text) {
    simdjson::dom::element event = parser.parse(text.data(), text.size());
    if (std::string_view(event["type"]) != "response.output_text.delta") return;
    keep(Delta{std::string(event["item_id"].get_string().value()), event["output_index"],
               event["content_index"], std::string(event["delta"].get_string().value()),
               event["sequence_number"]});
    ++events;
  }

  // Kept between events so that its buffers are reused.
  simdjson::dom::parser parser;
  std::string pending;
  long events = 0;
};

// libcurl gives the element size as 1, so `count` is the length in bytes. Returning any other
// number would make it abort the transfer.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* reader) {
  static_cast<Reader*>(reader)->take({bytes, count});
  return count;
}

double eventsPerSecond(Arguments arguments) {
  const std::string url = std::string(std::getenv("QUORVO_AI_URL")) + "/ai/v1/responses/deltas";
  Reader reader;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_CAINFO, std::getenv("SSL_CERT_FILE"));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reader);

  const double seconds = secondsOf([&] { curl_easy_perform(curl.get()); });
  // A stream that breaks off before its last delta fails here instead of giving a rate.
  if (reader.events != std::stol(arguments[0]))
    throw std::runtime_error("The stream had another number of events.");
  return static_cast<double>(reader.events) / seconds;
}

}  // namespace
}  // namespace quorvo::bench

int main(int argc, char** argv) {
  return quorvo::bench::runMeasurement(argc, argv, {{"events", quorvo::bench::eventsPerSecond}});
}
