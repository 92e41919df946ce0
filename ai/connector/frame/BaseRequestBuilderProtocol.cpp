/*
 * Builds a request from an endpoint's parts, placing its path and query under the family's URL and
 * refusing segments that could lead elsewhere.
 */
#include "ai/connector/frame/BaseRequestBuilderProtocol.h"

#include "ai/connector/errors/URLComponentsBuilderError.h"

namespace quorvo {

platform::URLRequest BaseRequestBuilderProtocol::makeRequest(Endpoint endpoint) const {
  URL url = familyURL_;
  for (const std::string& segment : endpoint.path) {
    // Escaping does not help with these: servers resolve them all the same.
    if (segment.empty() || segment == "." || segment == "..")
      throw URLComponentsBuilderError::cantBuildURL(
          {familyURL_, endpoint.path, endpoint.queryItems.value_or(Endpoint::QueryItems())});
    url = url.appendingPathSegment(segment);
  }
  if (endpoint.queryItems) url = url.appendingQueryItems(*endpoint.queryItems);

  // The endpoint is this call's own copy, so its parts can be moved out once the path and query
  // have been read.
  return {.url = std::move(url),
          .httpMethod = std::move(endpoint.method),
          .headers = std::move(endpoint.headers),
          .httpBody = std::move(endpoint.body),
          .timeoutInterval = endpoint.timeoutInterval};
}

}  // namespace quorvo
