#pragma once

#include <map>
#include <string>

#include "platform/base/Error.h"

namespace quorvo {

using TextMap = std::map<std::string, std::string>;

struct QuorvoMetricsEvent {
  std::string eventType;
  /// Seconds since 1970.
  double timestamp = 0;
  platform::UserInfo attributes;

  /// An event of this moment. The code replaces an "errorCode" among the attributes.
  static QuorvoMetricsEvent aiError(std::string errorCode, platform::UserInfo attributes);

  /// The type, the time and each attribute as valid UTF-8; an attribute wins a shared key.
  ///
  /// An error appears as its domain and code and those of its causes, and no more: its texts may quote a
  /// request or a server's echo of one.
  TextMap flatAttributes() const;

  /// Turns each error among the attributes into the text that it is sent as, so that the event no longer
  /// holds the error's texts or a server's body behind it. The flat attributes stay the same.
  void keepOnlyWhatIsSent();

  /// About the bytes that the event holds, once it keeps only what is sent.
  std::size_t weight() const;
};

}  // namespace quorvo
