#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/json/Coding.h"

namespace quorvo {

/// What the library starts with. An immutable object: it equals its own copies and nothing else.
class QuorvoConfiguration {
 public:
  /// One shared object, without an application group.
  static const QuorvoConfiguration& default_();
  static const QuorvoConfiguration& defaultConfiguration() { return default_(); }

  explicit QuorvoConfiguration(std::optional<std::string> appGroupIdentifier);

  /// Kept for the caller; the library makes no use of it.
  const std::optional<std::string>& appGroupIdentifier() const { return *appGroupIdentifier_; }

  std::string description() const;

  bool operator==(const QuorvoConfiguration&) const = default;

  static QuorvoConfiguration decode(const json::Decoder& in);
  /// A missing identifier is written as null.
  void encode(json::Encoder& out) const;

 private:
  std::shared_ptr<const std::optional<std::string>> appGroupIdentifier_;
};

using QVOConfiguration = QuorvoConfiguration;

}  // namespace quorvo
