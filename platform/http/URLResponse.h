#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/base/URL.h"
#include "platform/http/HTTPHeaders.h"

namespace quorvo::platform {

/// The head of an HTTP answer.
struct HTTPURLResponse {
  /// Where it came from, after redirects.
  URL url;
  std::int64_t statusCode = 0;
  HTTPHeaders headers;

  /// Whether the status is from 200 to 299.
  bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }

  /// The reason phrase of a status, in lower case: "internal server error".
  static std::string localizedString(std::int64_t statusCode);

  bool operator==(const HTTPURLResponse&) const = default;
};

/// The head of an answer of any protocol.
class URLResponse {
 public:
  URLResponse(HTTPURLResponse response) : head_(std::move(response)) {}
  /// One that is not HTTP.
  explicit URLResponse(URL url) : head_(std::move(url)) {}

  const URL& url() const { return asHTTP() ? asHTTP()->url : std::get<URL>(head_); }
  /// Null when it is not HTTP.
  const HTTPURLResponse* asHTTP() const { return std::get_if<HTTPURLResponse>(&head_); }

  bool operator==(const URLResponse&) const = default;

 private:
  std::variant<URL, HTTPURLResponse> head_;
};

}  // namespace quorvo::platform
