#include "sdk/metrics/datahub/MetadataProvider.h"

#include <fmt/core.h>

#include "platform/system/Bundle.h"
#include "platform/system/ProcessInfo.h"

namespace quorvo {

using platform::Bundle;
using platform::ProcessInfo;

constexpr char unknown[] = "unknown";

TextMap HealthMetricsBundleIDProvider::provideMetadata() const {
  return {{"bundle-id", Bundle::main().bundleIdentifier().value_or(unknown)}};
}

TextMap HealthMetricsProcessIDProvider::provideMetadata() const {
  return {{"process-id", std::to_string(ProcessInfo::processIdentifier())}};
}

TextMap HealthMetricsSystemVersionProvider::provideMetadata() const {
  auto [major, minor, patch] = ProcessInfo::operatingSystemVersion();
  return {{"system-version", fmt::format("{}.{}.{}", major, minor, patch)}};
}

TextMap HealthMetricsLibVersionProvider::provideMetadata() const {
  std::string version =
      Bundle::main().localizedInfoString(platform::kCFBundleShortVersionStringKey).value_or("");
  if (version.empty())
    version = Bundle::main().infoString(platform::kCFBundleShortVersionStringKey).value_or("");
  return {{"lib-version", version.empty() ? unknown : version}};
}

TextMap CompositeMetadataProvider::provideMetadata() const {
  TextMap merged;
  for (const auto& provider : providers_)
    for (auto& [key, value] : provider->provideMetadata()) merged[key] = std::move(value);
  return merged;
}

}  // namespace quorvo
