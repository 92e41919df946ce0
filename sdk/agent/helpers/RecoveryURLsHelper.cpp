#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {
namespace {

XPCRecoveryURLsHelperProtocol::Table allTextsOrNone(const platform::XPCTextTable& table) {
  XPCRecoveryURLsHelperProtocol::Table texts;
  for (const auto& [key, text] : table) {
    if (!text) return {};
    texts.emplace(key, *text);
  }
  return texts;
}

}  // namespace

void XPCConnectionManager::RecoveryURLsHelper::fetchRecoveryURLs(XPCCompletion<Table> completion) {
  perform([this, completion = std::move(completion)] {
    auto agent = remoteProxy<XPCServerRecoveryURLs>(failing(completion));
    if (!agent) return;
    agent->fetchRecoveryURLs([completion, &proxyClass = classOf(*agent)](auto table, auto error) {
      if (error) return completion(std::unexpected(XPCError(*error, proxyClass)));
      completion(table ? allTextsOrNone(*table) : Table());
    });
  });
}

}  // namespace quorvo
