#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "platform/base/Error.h"

namespace quorvo {

/// A URL in the making, with what was to be added to it.
struct URLComponents {
  URL url;
  std::vector<std::string> pathSegments;
  std::vector<platform::URLQueryItem> queryItems;

  bool operator==(const URLComponents&) const = default;
};

/// A request's URL cannot be formed, so nothing is sent.
class URLComponentsBuilderError : public platform::TypedError<URLComponentsBuilderError> {
 public:
  /// Its index is the error's code.
  using Payload = std::variant<URL, URLComponents>;

  static URLComponentsBuilderError cantBuildURLComponents(URL url) {
    return URLComponentsBuilderError(std::move(url));
  }
  static URLComponentsBuilderError cantBuildURL(URLComponents components) {
    return URLComponentsBuilderError(std::move(components));
  }

  const Payload& payload() const { return payload_; }

  bool operator==(const URLComponentsBuilderError& other) const { return payload_ == other.payload_; }

 private:
  explicit URLComponentsBuilderError(Payload payload)
      : TypedError("URLComponentsBuilderError", static_cast<std::int64_t>(payload.index())),
        payload_(std::move(payload)) {}

  Payload payload_;
};

}  // namespace quorvo
