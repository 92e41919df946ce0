/*
 * Fetches the agent's table of names and texts and converts it, on the helper's queue, into typed
 * keys and URLs.
 */
#include "sdk/agent/XPCRecoveryURLsProvider.h"

#include "sdk/agent/helpers/Completions.h"

namespace quorvo {

void XPCRecoveryURLsProvider::recoveryURLs(std::function<void(RecoveryURLs)> completion) {
  using Table = XPCRecoveryURLsHelperProtocol::Table;
  XPCCompletion<Table> convert = [completion = std::move(completion)](const XPCResult<Table>& table) {
    RecoveryURLs urls;
    for (const auto& [name, text] : table.value_or(Table())) {
      auto key = makeRecoveryUrlKey(name);
      auto url = URL::parse(text);
      // An unknown name or unparsable text costs only its own entry. A failed request arrives here
      // as an empty table.
      if (key && url) urls.emplace(*key, *url);
    }
    completion(std::move(urls));
  };
  xpcHelper_->fetchRecoveryURLs(completingOn(xpcHelper_->dispatchWorker(), std::move(convert)));
}

}  // namespace quorvo
