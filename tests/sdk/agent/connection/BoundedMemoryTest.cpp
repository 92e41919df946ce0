#include "tests/sdk/agent/connection/AgentFixture.h"
#include "tests/support/common/Memory.h"

// An agent that packs millions of tiny values into an answer costs the host little, and fails that call
// alone. Each shape runs in a process of its own, so that the peak of one is not taken for another's.
namespace quorvo::test {
namespace {

using testing::WithParamInterface;

constexpr char provideCode[] = "provideAuthCodeWithClientID";
/// About 16 MB on the bus.
constexpr int bulkCount = 2'000'000;
constexpr std::int64_t mostGrowthKilobytes = 64'000;

class AgentAnswerMemoryTest : public AgentFixture, public WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Limits, AgentAnswerMemoryTest, testing::Values("as", "av"),
                         [](const auto& signature) { return std::string(signature.param); });

TEST_P(AgentAnswerMemoryTest, AnAnswerPackedWithTinyValuesFailsAtLittleCost) {
  updateVersion();
  ASSERT_EQ(requestCode(), "development-code");
  const std::int64_t before = processStatusKilobytes("VmHWM");

  agent.script(provideCode,
               fmt::format(R"({{"bulk": {{"signature": "{}", "count": {}}}}})", GetParam(), bulkCount));
  XPCResult<std::string> result = requestCode();
  const std::int64_t growth = processStatusKilobytes("VmHWM") - before;
  RecordProperty("peakGrowthKilobytes", std::to_string(growth));
  ASSERT_EQ(codesOf(result), "1803 4101");
  EXPECT_THAT(
      (*result.error().underlyingError())->userInfoValue<std::string>(platform::NSDebugDescriptionErrorKey),
      testing::Optional(testing::HasSubstr("refused for its size")));
  if (!hasOwnAllocator) EXPECT_LE(growth, mostGrowthKilobytes);

  agent.script(provideCode, "{}");
  EXPECT_EQ(requestCode(), "development-code");
}

}  // namespace
}  // namespace quorvo::test
