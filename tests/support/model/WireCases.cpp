#include "tests/support/model/WireCases.h"

#include "platform/json/Value.h"

namespace quorvo::test {

testing::AssertionResult sameJSON(std::string_view actual, std::string_view expected) {
  auto sorted = [](std::string_view text) { return json::encode(json::decode<json::Value>(text)); };
  // Sorting drops a repeated member, which shows in the length.
  if (sorted(actual) == sorted(expected) && sorted(actual).size() == actual.size())
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\n  actual: " << actual << "\nexpected: " << sorted(expected);
}

}  // namespace quorvo::test
