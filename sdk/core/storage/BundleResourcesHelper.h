#pragma once

#include <initializer_list>
#include <optional>

#include "platform/system/Bundle.h"

namespace quorvo {

/// Finds the bundle that holds the library's localized texts. Callable from any thread.
class BundleResourcesHelper {
 public:
  BundleResourcesHelper() = delete;

  /// The host's copy, else the one beside the library, looked up at first use. When there is neither, that is
  /// logged once, and the result is a bundle in which every text is its key.
  static const platform::Bundle& resourceBundle();

  /// The first candidate that has the resources, plain or inside a package, decides.
  static std::optional<platform::Bundle> findResourceBundle(
      std::initializer_list<platform::Bundle> candidates);
};

}  // namespace quorvo
