/*
 * Checks small values that need no service or files: versions, raw numbers turned into
 * enumerations, the library's version marker and errors. The tests are independent of each other,
 * except that the marker is a global that has to be put back.
 */
#include <gmock/gmock.h>

#include "sdk/foundation/Errors.h"
#include "sdk/foundation/QVOLibraryInfo.h"
#include "sdk/foundation/QuorvoUsageEvent.h"
#include "sdk/foundation/SemanticVersion.h"
#include "sdk/foundation/logging/QuorvoLogLevel.h"

namespace quorvo {
namespace {

TEST(SemanticVersion, ParsesLeniently) {
  // The columns are the text, its full form and the brief form, which drops zeros at the end:
  // 10.20.0 becomes 10.20, but 5.0.1 keeps its middle zero. A number too large for 64 bits stops
  // at the highest value.
  const std::tuple<std::string, std::string, std::string> rows[] = {
      {"5.3.6", "5.3.6", "5.3.6"},
      {"5.3", "5.3.0", "5.3"},
      {"5", "5.0.0", "5"},
      {"5.0.1", "5.0.1", "5.0.1"},
      {"10.20.0", "10.20.0", "10.20"},
      {"5.3.6b2", "5.3.6b2", "5.3.6b2"},
      {"5.0.0b", "5.0.0b", "5.0.0b"},
      {"5.3b2", "5.3.0", "5.3"},
      {"5-3.6b2", "5.0.0b2", "5.0.0b2"},
      {"5é3.6b2", "5.0.0b2", "5.0.0b2"},
      {"5.3.6B2", "5.3.6", "5.3.6"},
      {"5.3.6-rc1", "5.3.6", "5.3.6"},
      {"5.3.6.7", "5.3.6", "5.3.6"},
      {"", "0.0.0", "0"},
      {"abc", "0.0.0", "0"},
      {"x5.3", "0.0.0", "0"},
      {"99999999999999999999.1", "9223372036854775807.1.0", "9223372036854775807.1"},
  };
  for (const auto& [text, plain, brief] : rows) {
    EXPECT_EQ(SemanticVersion(text).versionString(), plain) << text;
    EXPECT_EQ(SemanticVersion(text).description(), "SemanticVersion(version: \"" + brief + "\")") << text;
  }
}

TEST(SemanticVersion, OrdersBetasBeforeTheirRelease) {
  const SemanticVersion ascending[] = {"1.6.6",   2,          {2, 0, 1, 9}, {2, 10},  "5.3.6b",
                                       "5.3.6b2", "5.3.6b10", "5.3.6",      "5.3.7b1"};
  for (const auto& left : ascending)
    for (const auto& right : ascending)
      EXPECT_EQ(left <=> right, &left <=> &right) << left.versionString() << ' ' << right.versionString();

  SemanticVersion release = "5.3.6b2";
  // The number after the b is not reset, so equality must ignore it once the version is no beta.
  release.isBeta = false;
  EXPECT_EQ(release, SemanticVersion("5.3.6"));
}

TEST(RawValues, OutsideTheirRangeGiveNothing) {
  EXPECT_EQ(makeLogLevel(5), QuorvoLogLevel::none);
  EXPECT_EQ(makeUsageEvent(2), QuorvoUsageEvent::userInteraction);
  // 5 and 2 are the highest numbers with a meaning, so these are one step outside either end.
  EXPECT_FALSE(makeLogLevel(6) || makeLogLevel(-1) || makeUsageEvent(3) || makeUsageEvent(-1));
}

TEST(QVOLibraryInfo, ReadsTheMarkerAtEachCall) {
  EXPECT_EQ(QVOLibraryInfo::quorvoClientVersion(), "__qcv__5.3.6");
  // The check after this is no assertion, so the line that restores the marker runs even if it
  // fails.
  const char* marker = std::exchange(__QCV, nullptr);
  EXPECT_FALSE(QVOLibraryInfo::quorvoClientVersion());
  __QCV = marker;
}

TEST(Errors, CarryTheirDomainAndTheStatusMessage) {
  EXPECT_EQ(makeErrorDomain("xpc"), ".xpc");

  platform::Error known = makeOSStatusError(-25300);
  EXPECT_EQ(known.errorDomain(), "NSOSStatusErrorDomain");
  EXPECT_EQ(known.errorCode(), -25300);
  EXPECT_THAT(known.localizedDescription(), testing::HasSubstr("could not be found"));
  // A status without a known message gets no user info instead of a made-up text.
  EXPECT_TRUE(makeOSStatusError(-7).errorUserInfo().empty());
}

}  // namespace
}  // namespace quorvo
