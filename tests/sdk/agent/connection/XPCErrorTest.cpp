#include <gtest/gtest.h>

#include "sdk/agent/XPCError.h"
#include "sdk/agent/connection/XPCServerProtocol.h"

namespace quorvo {
namespace {

using namespace platform;
using enum XPCError::ErrorCode;

TEST(XPCError, BecomesASystemErrorWithItsTexts) {
  const std::type_info& interface = typeid(XPCServerReporting);
  EXPECT_EQ(
      Error(XPCError(unsupportedXPCServiceVersion, interface, {}, {}, "0", "3.2.1b2")),
      Error(".xpc", 1809,
            {{NSLocalizedDescriptionKey,
              "XPC service doesn't support this API yet. This call requires API version 3.2.1b2 or higher, "
              "but current version is 0.0.0."},
             {NSLocalizedRecoverySuggestionErrorKey, "Upgrade Quorvo to version 3.2.1b2"}}));
  EXPECT_EQ(Error(XPCError(unknownRemoteObjectProxyType, interface)),
            Error(".xpc", 1802,
                  {{NSLocalizedDescriptionKey, "Unknown remote object proxy type."},
                   {NSLocalizedFailureReasonErrorKey,
                    "Attempt to cast remote object proxy to unsupported protocol: XPCServerReporting."}}));

  AnyError remote = Error("agent", 5);
  EXPECT_EQ(XPCError(remote, interface).remoteErrorCode(), std::nullopt);
  EXPECT_EQ(
      Error(XPCError(remote, interface)),
      Error(".xpc", 1804,
            {{NSLocalizedDescriptionKey, "XPC service returned an error."}, {NSUnderlyingErrorKey, remote}}));
}

TEST(XPCError, DiffersByInterfaceAndUnderlyingError) {
  auto make = [](const std::type_info& interface, std::optional<AnyError> underlying) {
    return XPCError(remoteObjectProxyError, interface, {}, std::move(underlying));
  };
  XPCError error = make(typeid(XPCServerReporting), Error("transport", 1));
  EXPECT_EQ(error, make(typeid(XPCServerReporting), Error("transport", 1)));
  EXPECT_NE(error, make(typeid(XPCServerReleaseNotes), Error("transport", 1)));
  EXPECT_NE(error, make(typeid(XPCServerReporting), Error("transport", 2)));
  EXPECT_NE(error, make(typeid(XPCServerReporting), std::nullopt));
}

TEST(XPCError, KnowsOnlyItsOwnCodes) {
  for (std::int64_t number : {1800, 1805, 1820, 0, -1})
    EXPECT_FALSE(XPCError::makeErrorCode(number)) << number;
  EXPECT_EQ(XPCError::makeErrorCode(1806), timeout);
  EXPECT_EQ(XPCError::makeErrorCode(1812), unknown);
}

}  // namespace
}  // namespace quorvo
