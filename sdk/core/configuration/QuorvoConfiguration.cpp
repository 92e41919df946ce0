#include "sdk/core/configuration/QuorvoConfiguration.h"

#include <fmt/format.h>

#include "platform/base/Immortal.h"
#include "platform/json/Value.h"

namespace quorvo {

const QuorvoConfiguration& QuorvoConfiguration::default_() {
  static auto& configuration = platform::immortal<QuorvoConfiguration>(std::nullopt);
  return configuration;
}

QuorvoConfiguration::QuorvoConfiguration(std::optional<std::string> appGroupIdentifier)
    : appGroupIdentifier_(std::make_shared<const std::optional<std::string>>(std::move(appGroupIdentifier))) {
}

std::string QuorvoConfiguration::description() const {
  return fmt::format("QuorvoConfiguration(appGroupIdentifier: {})", appGroupIdentifier().value_or("none"));
}

QuorvoConfiguration QuorvoConfiguration::decode(const json::Decoder& in) {
  return QuorvoConfiguration(in.decodeIfPresent<std::string>("appGroupIdentifier"));
}

void QuorvoConfiguration::encode(json::Encoder& out) const {
  out.object([&] {
    if (appGroupIdentifier())
      out.member("appGroupIdentifier", *appGroupIdentifier());
    else
      out.member("appGroupIdentifier", json::Value());
  });
}

}  // namespace quorvo
