#include <gmock/gmock.h>

#include "sdk/core/configuration/ConfigurationManager.h"
#include "sdk/core/storage/BundleResourcesHelper.h"
#include "tests/support/common/TemporaryFolder.h"
#include "tests/support/logging/RecordingLogger.h"

namespace quorvo {
namespace {

struct Listener : ConfigurationManagerDelegate {
  void configurationDidChange(const QuorvoConfiguration& configuration) override {
    heard.push_back(configuration);
  }
  std::vector<QuorvoConfiguration> heard;
};

TEST(QuorvoConfiguration, WritesAMissingIdentifierAsNull) {
  for (std::string text : {R"({"appGroupIdentifier":"group"})", R"({"appGroupIdentifier":null})"})
    EXPECT_EQ(json::encode(json::decode<QuorvoConfiguration>(text)), text);
  EXPECT_FALSE(json::decode<QuorvoConfiguration>("{}").appGroupIdentifier());
}

TEST(ConfigurationManager, TakesOnlyAnotherObjectForAChange) {
  auto logger = std::make_shared<test::RecordingLogger>();
  ConfigurationManager manager(QVOConfiguration::defaultConfiguration(), rootQueue(),
                               logger->categorizedLogger("Manager"));
  auto listener = std::make_shared<Listener>();
  manager.setDelegate(listener);

  QuorvoConfiguration lookalike(std::nullopt);
  manager.set(QuorvoConfiguration::default_());
  manager.set(lookalike);
  EXPECT_THAT(listener->heard, testing::ElementsAre(lookalike));
  listener.reset();
  manager.set(QuorvoConfiguration::default_());

  std::string updating = "Verbose: Updating configuration...";
  EXPECT_THAT(logger->lines(),
              testing::ElementsAre("Info: Configuration was set", updating, "Verbose: No changes found",
                                   updating, "Verbose: Post updates to delegate: Listener", updating,
                                   "Verbose: Post updates to delegate: nil"));
}

TEST(BundleResourcesHelper, LetsTheFirstCandidateWithResourcesDecide) {
  const std::string plain = "/QuorvoFramework-Resources.bundle", package = "/Quorvo_QuorvoResources.bundle";
  const std::pair<std::vector<std::string>, std::string> rows[] = {
      {{"host" + plain, "host" + package + plain, "own" + plain}, "host" + plain},
      {{"host" + package + plain, "own" + plain}, "host" + package + plain},
      {{"own" + package + plain}, "own" + package + plain},
      {{"host" + package, "own" + plain}, ""},
  };
  for (const auto& [present, expected] : rows) {
    test::TemporaryFolder root;
    for (const auto& folder : present) std::filesystem::create_directories(root.path() / folder);
    auto found = BundleResourcesHelper::findResourceBundle(
        {platform::Bundle(root.path() / "host"), platform::Bundle(root.path() / "own")});
    EXPECT_EQ(found ? found->bundlePath().lexically_relative(root.path()).string() : "", expected);
  }
  EXPECT_TRUE(BundleResourcesHelper::findResourceBundle({platform::Bundle(QUORVO_BINARY_DIR)}));
}

}  // namespace
}  // namespace quorvo
