/*
 * Times the decoding of JSON into the AI model's types, and the encoding of a request. The file
 * named by the first argument is read before the clock starts, so the repeated calls work from
 * memory.
 */
#include <fstream>
#include <sstream>

#include "ai/model/QuorvoAIAPI.h"
#include "bench/harness/Measurement.h"

using namespace quorvo;
using namespace quorvo::QuorvoAIAPI;

namespace {

// A file that cannot be opened gives an empty text, with no error at this point.
std::string contentsOf(const char* path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

template <class T>
double decoding(bench::Arguments arguments) {
  const std::string text = contentsOf(arguments[0]);
  return bench::secondsPerCall([&] { bench::keep(json::decode<T>(text, aiCoding)); });
}

// The request comes from decoding a file, which happens once and is not timed.
double encodingRequest(bench::Arguments arguments) {
  const auto request = json::decode<Responses::CreateRequestParameters>(contentsOf(arguments[0]), aiCoding);
  return bench::secondsPerCall([&] { bench::keep(json::encode(request, aiCoding)); });
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runMeasurement(argc, argv,
                               {
                                   {"image", decoding<Images::ImageResponse>},
                                   {"response", decoding<Responses::Response>},
                                   {"event", decoding<StreamingEvent>},
                                   {"request", encodingRequest},
                               });
}
