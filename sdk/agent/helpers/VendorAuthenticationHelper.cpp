#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {
namespace {

constexpr SemanticVersion minimumVersion = {2, 9, 8};

}  // namespace

void XPCConnectionManager::VendorAuthenticationHelper::requestAuthorizationCode(
    std::string clientID, XPCCompletion<std::string> completion) {
  auto complete = completingOn(
      dispatchWorker(), loggingCompletion(log(), "Auth code:", /*logsSuccess=*/false, std::move(completion)));
  performIfSupported(minimumVersion, failing(complete), [this, clientID = std::move(clientID), complete] {
    auto agent = remoteProxy<XPCServerVendorAuthentication>(failing(complete));
    if (!agent) return;
    auto onReply = [complete, &proxyClass = classOf(*agent)](auto code, auto error) {
      if (error) return complete(std::unexpected(XPCError(*error, typeid(XPCServerVendorAuthentication))));
      if (!code) return complete(std::unexpected(XPCError(XPCError::ErrorCode::unknown, proxyClass)));
      complete(std::move(*code));
    };
    agent->provideAuthCodeWithClientID(clientID, {"application.access"}, onReply);
  });
}

}  // namespace quorvo
