/*
 * Runs the measurement that the command line names and prints its figure. Usage and error texts go
 * to standard error, apart from the figure. The exit status is 0 for a figure, 1 when the
 * measurement throws and 2 for an unknown or absent name.
 */
#include "bench/harness/Measurement.h"

#include <fmt/ranges.h>

#include <fstream>
#include <ranges>

#include "platform/base/Error.h"

namespace quorvo::bench {
namespace {

// `field` includes its colon, so the number follows it directly. The kernel counts in kB: "VmRSS:
// 2048 kB" gives 2048 * 1024 = 2097152.
double statusBytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field)) return std::stod(line.substr(field.size())) * 1024;
  throw std::runtime_error("The system does not tell this process's memory.");
}

}  // namespace

int runMeasurement(int argc, char** argv, const std::map<std::string, Measurement>& measurements) {
  auto named = measurements.find(argc > 1 ? argv[1] : "");
  if (named == measurements.end()) {
    fmt::print(stderr, "Usage: {} {} [argument...]\n", argv[0],
               fmt::join(std::views::keys(measurements), "|"));
    return 2;
  }
  try {
    fmt::print("{}\n", named->second(Arguments(argv + 2, argv + argc)));
    return 0;
  } catch (...) {
    fmt::print(stderr, "{}\n", AnyError::current()->description());
    return 1;
  }
}

double residentBytes() { return statusBytes("VmRSS:"); }
double peakResidentBytes() { return statusBytes("VmHWM:"); }

}  // namespace quorvo::bench
