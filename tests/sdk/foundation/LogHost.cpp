// A host that logs into a folder's ring, for the tests of several processes that log at once.
// Usage: log-host FOLDER FILES BYTES NAME
// It says "ready" once its destination is made. Then, for each number N on its input, it writes the next N
// lines, "NAME 0", "NAME 1" and so on, and says "wrote".

#include <iostream>
#include <string>

#include "sdk/foundation/logging/destinations/DiskLogDestination.h"

int main(int argc, char** argv) {
  using namespace quorvo;
  if (argc != 5) return 2;
  DiskLogDestination destination("Log", URL::fileURL(argv[1]), QuorvoLogLevel::none,
                                 std::make_shared<LogDetails::Formatter>(LogDetails::Formatter::Options()),
                                 DiskLogDestination::Limitations{.maximumFilesCount = std::stoll(argv[2]),
                                                                 .maximumFileSize = std::stoull(argv[3])});
  std::cout << "ready" << std::endl;
  long next = 0;
  for (long count; std::cin >> count;) {
    for (long end = next + count; next < end; ++next)
      destination.write(
          {.level = QuorvoLogLevel::info, .message = std::string(argv[4]) + ' ' + std::to_string(next)});
    std::cout << "wrote" << std::endl;
  }
}
