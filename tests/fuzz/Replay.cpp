/*
 * Replays a target's stored inputs through `fuzz` as ordinary tests, without a fuzzer. Each line
 * of `seeds` must be accepted, while a file in `kept` may be refused but must not throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/fuzz/Fuzz.h"

namespace quorvo::test {
namespace {

std::filesystem::path inTargetFolder(const char* name) {
  return std::filesystem::path(QUORVO_FUZZ_FOLDER) / name;
}

// A seed that is refused leads the fuzzer nowhere.
TEST(Replay, EverySeedIsAccepted) {
  std::ifstream seeds(inTargetFolder("seeds"));
  for (std::string seed; std::getline(seeds, seed);) {
    SCOPED_TRACE(seed);
    EXPECT_NO_THROW(EXPECT_TRUE(fuzz(seed)));
  }
}

TEST(Replay, KeptInputsBreakNoPromise) {
  std::error_code noneKept;
  // With the error code, a folder that does not exist gives an empty range instead of throwing, so
  // a target without kept inputs passes.
  for (const auto& entry : std::filesystem::directory_iterator(inTargetFolder("kept"), noneKept)) {
    std::ifstream file(entry.path(), std::ios::binary);
    EXPECT_NO_THROW(fuzz(std::string(std::istreambuf_iterator<char>(file), {}))) << entry.path();
  }
}

}  // namespace
}  // namespace quorvo::test
