#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {

void XPCConnectionManager::CustomerIdentityHelper::fetchCustomerIdentity(
    XPCCompletion<QuorvoCustomerIdentity> completion) {
  auto complete = completingOn(
      dispatchWorker(),
      loggingCompletion(log(), "Customer identity:", /*logsSuccess=*/false, std::move(completion)));
  perform([this, complete] {
    auto agent = remoteProxy<XPCServerCustomerIdentity>(failing(complete));
    if (!agent) return;
    agent->fetchCustomerIdentityWithCallback(
        [complete, &proxyClass = classOf(*agent)](auto table, auto error) {
          if (error) return complete(std::unexpected(XPCError(*error, typeid(XPCServerCustomerIdentity))));
          auto identity = table.and_then(QuorvoCustomerIdentity::fromDictionary);
          if (!identity) return complete(std::unexpected(XPCError(XPCError::ErrorCode::unknown, proxyClass)));
          complete(*identity);
        });
  });
}

}  // namespace quorvo
