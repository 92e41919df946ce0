#include "tests/sdk/agent/connection/AgentFixture.h"
#include "tests/support/common/Memory.h"

// An answer of about 16 MB on the bus costs the host a few times that, whatever its shape. One packed with
// tiny values fails that call alone. Each shape runs in a process of its own, so that the peak of one is not
// taken for another's.
namespace quorvo::test {
namespace {

using testing::HasSubstr;
using testing::Optional;
using testing::WithParamInterface;

constexpr char provideCode[] = "provideAuthCodeWithClientID";

/// One more key in the agent's answer, `bulk`, of `count` copies of `text`, bare or each in a variant.
struct Shape {
  const char* name;
  const char* signature;
  int count;
  const char* text;
  bool isRefused;
  std::int64_t mostGrowthKilobytes;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape shapes[] = {
    {"EmptyStrings", "as", 2'000'000, "", true, 64'000},
    {"Variants", "av", 2'000'000, "", true, 64'000},
    // The shortest strings that the decoder takes by the million, and so the densest answer that it decodes.
    {"ShortStrings", "as", 700'000, "eighteen-bytes-txt", false, 128'000},
};

class AgentAnswerMemoryTest : public AgentFixture, public WithParamInterface<Shape> {};

INSTANTIATE_TEST_SUITE_P(Limits, AgentAnswerMemoryTest, testing::ValuesIn(shapes),
                         [](const auto& shape) { return shape.param.name; });

TEST_P(AgentAnswerMemoryTest, CostsAFewTimesItsSizeAndFailsOnlyItsCallWhenPackedWithTinyValues) {
  const Shape& shape = GetParam();
  // A sanitizer's figures are its own, and its pace a tenth: there a tenth of the values shows the road, and
  // is still refused where the whole is.
  const int count = hasOwnAllocator ? shape.count / 10 : shape.count;
  updateVersion();
  ASSERT_EQ(requestCode(), "development-code");
  const std::int64_t before = processStatusKilobytes("VmHWM");

  agent.script(provideCode, fmt::format(R"({{"bulk": {{"signature": "{}", "count": {}, "text": "{}"}}}})",
                                        shape.signature, count, shape.text));
  XPCResult<std::string> result = requestCode();
  expectPeakGrowthSince(before, shape.mostGrowthKilobytes);
  if (!shape.isRefused) {
    EXPECT_EQ(result, "development-code");
    return;
  }

  ASSERT_EQ(codesOf(result), "1803 4101");
  EXPECT_THAT((*result.error().underlyingError())
                  ->userInfoValue<std::string>(platform::NSLocalizedFailureReasonErrorKey),
              Optional(HasSubstr("refused for its size")));
  agent.script(provideCode, "{}");
  EXPECT_EQ(requestCode(), "development-code");
}

}  // namespace
}  // namespace quorvo::test
