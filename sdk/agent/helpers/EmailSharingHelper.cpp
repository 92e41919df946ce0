#include <fmt/ranges.h>

#include "sdk/agent/helpers/Completions.h"
#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {
namespace {

using EmailSharingHelper = XPCConnectionManager::EmailSharingHelper;
using Response = QuorvoEmailSharingResponse;

/// Keeps only the first and the last character of each part.
std::string masked(const std::optional<std::string>& email) {
  if (!email) return "no email";
  std::vector<std::string> parts;
  for (std::string_view part : platform::split(*email, '@')) {
    std::vector<std::string_view> characters = platform::characters(part);
    parts.push_back(fmt::format("{}***{}", characters.front(), characters.back()));
  }
  return fmt::to_string(fmt::join(parts, "@"));
}

/// The window was shown, so the agent's 0 is a choice, not an absent response.
Response responseTo(std::optional<std::int64_t> answer) {
  if (!answer) return Response::undefined;
  return *answer == 0 ? Response::madeChoice : makeEmailSharingResponse(*answer);
}

}  // namespace

void EmailSharingHelper::askUserToShareEmail(XPCCompletion<Response> completion) {
  auto complete = completingOn(dispatchWorker(), std::move(completion));
  XPCCompletion<bool> onPermission = [helper = weakSelf<EmailSharingHelper>(), log = log(),
                                      complete](const XPCResult<bool>& mayAsk) {
    if (!mayAsk) {
      log->error(fmt::format("Failed to fetch email sharing permission status - error: {}.",
                             mayAsk.error().description()));
      return complete(std::unexpected(mayAsk.error()));
    }
    if (auto self = helper.lock(); self && *mayAsk) return self->showRequest(complete);
    log->info("Email sharing request is not allowed - no need to present email sharing window.");
    complete(Response::madeChoice);
  };
  fetchPermission(completingOn(dispatchWorker(), std::move(onPermission)));
}

void EmailSharingHelper::fetchPermission(XPCCompletion<bool> completion) {
  perform([this, completion = std::move(completion)] {
    auto agent = remoteProxy<XPCServerEmailSharing>(failingWithProxyError(completion));
    if (!agent) return;
    agent->fetchAskingPermissionStatus([log = log(), completion](bool mayAsk, auto email) {
      log->info(fmt::format("[{}] Is permited to ask for email sharing: {}.", masked(email), mayAsk));
      completion(mayAsk);
    });
  });
}

void EmailSharingHelper::showRequest(XPCCompletion<Response> completion) {
  log()->info("Asking to show an email sharing window...");
  XPCCompletion<Response> logged = [log = log(),
                                    completion = std::move(completion)](XPCResult<Response> response) {
    if (response)
      log->info(fmt::format("Fetched email sharing response - {}.", description(*response)));
    else
      log->error(
          fmt::format("Failed to get email sharing response - error: {}.", response.error().description()));
    completion(std::move(response));
  };
  auto complete = completingOn(dispatchWorker(), std::move(logged));
  performIfSupported(promptsVersion, failing(complete), [this, complete] {
    auto agent = remoteProxy<XPCServerEmailSharing>(failingWithProxyError(complete));
    if (!agent) return;
    agent->showEmailSharingRequestForAppWithCallback(
        [complete, &proxyClass = classOf(*agent)](auto answer, auto error) {
          if (error) return complete(std::unexpected(XPCError(*error, proxyClass)));
          complete(responseTo(answer));
        });
  });
}

}  // namespace quorvo
