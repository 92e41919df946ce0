#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ai/model/core/AICoding.h"
#include "platform/http/URLRequest.h"

namespace quorvo {

/// What one operation adds to its family's URL and to a request's defaults.
struct Endpoint {
  using QueryItems = std::vector<platform::URLQueryItem>;

  std::string method = "GET";
  /// Each is exactly one segment, whatever it holds.
  std::vector<std::string> path;
  /// An empty list still gives the URL its question mark.
  std::optional<QueryItems> queryItems;
  platform::HTTPHeaders headers;
  std::optional<Data> body;
  Seconds timeoutInterval{60};
};

/// What the request builders of all families share. Immutable.
class BaseRequestBuilderProtocol {
 public:
  BaseRequestBuilderProtocol(URL baseURL, std::string_view basePath)
      : baseURL_(std::move(baseURL)), familyURL_(baseURL_.appendingPathComponent(basePath)) {}

  const URL& baseURL() const { return baseURL_; }
  /// The base URL with the family's base path.
  const URL& familyURL() const { return familyURL_; }

  /// Throws `URLComponentsBuilderError` for a path segment that would lead to another endpoint.
  platform::URLRequest makeRequest(Endpoint endpoint) const;

  static Data jsonBody(const auto& parameters) { return Data(json::encode(parameters, aiCoding)); }

 private:
  URL baseURL_;
  URL familyURL_;
};

}  // namespace quorvo
