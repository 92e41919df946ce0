#pragma once

#include <memory>
#include <vector>

#include "sdk/metrics/QuorvoMetricsEvent.h"

namespace quorvo {

/// Facts about the running process, sent with every event. Callable from any thread.
class MetadataProvider {
 public:
  virtual ~MetadataProvider() = default;

  virtual TextMap provideMetadata() const = 0;
};

class HealthMetricsBundleIDProvider final : public MetadataProvider {
 public:
  TextMap provideMetadata() const override;
};

class HealthMetricsProcessIDProvider final : public MetadataProvider {
 public:
  TextMap provideMetadata() const override;
};

class HealthMetricsSystemVersionProvider final : public MetadataProvider {
 public:
  TextMap provideMetadata() const override;
};

/// Despite its name, "lib-version" is the host application's version.
class HealthMetricsLibVersionProvider final : public MetadataProvider {
 public:
  TextMap provideMetadata() const override;
};

/// Merges its providers' entries; the later one wins a shared key.
class CompositeMetadataProvider final : public MetadataProvider {
 public:
  using Providers = std::vector<std::shared_ptr<MetadataProvider>>;

  explicit CompositeMetadataProvider(Providers providers) : providers_(std::move(providers)) {}

  TextMap provideMetadata() const override;

 private:
  const Providers providers_;
};

}  // namespace quorvo
