#pragma once

#include <functional>
#include <string>

#include "platform/system/Bundle.h"

namespace quorvo {

/// The texts of AI errors. Called from any thread.
class QuorvoAILocalizationProtocol {
 public:
  virtual ~QuorvoAILocalizationProtocol() = default;

  /// The key itself when there is no text for it.
  virtual std::string localizedString(std::string_view key) const = 0;
};

class QuorvoAILocalization final : public QuorvoAILocalizationProtocol {
 public:
  /// The provider is asked at each lookup, never before the first.
  explicit QuorvoAILocalization(std::function<platform::Bundle()> bundle)
      : bundleProvider_(std::move(bundle)) {}

  std::string localizedString(std::string_view key) const override {
    return bundleProvider_().localizedString(key);
  }

 private:
  const std::function<platform::Bundle()> bundleProvider_;
};

}  // namespace quorvo
