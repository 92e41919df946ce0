#include "sdk/agent/helpers/Helpers.h"

namespace quorvo {
namespace {

/// Below every minimum: an agent that cannot tell its version gets no call that needs one.
constexpr SemanticVersion fallbackVersion = {2, 0, 0};

}  // namespace

void XPCConnectionManager::APIVersioningHelper::fetchXPCAPIVersion(
    std::function<void(SemanticVersion)> completion) {
  perform([this, completion = std::move(completion)] {
    auto agent =
        remoteProxy<XPCServerAPIVersioning>([completion](const XPCError&) { completion(fallbackVersion); });
    if (!agent) return;
    agent->xpcAPIVersionWithCallback([completion](auto version, auto error) {
      completion(error ? fallbackVersion : SemanticVersion(version.value_or("")));
    });
  });
}

}  // namespace quorvo
