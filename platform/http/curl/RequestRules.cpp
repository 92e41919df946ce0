/*
 * Vets a request before it goes out and works out the request that follows a redirect. The
 * functions keep no state and refuse by throwing. Transfer runs checkSendable before each
 * exchange, so what redirected returns is checked again.
 */
#include "platform/http/curl/RequestRules.h"

#include <algorithm>

#include "platform/http/URLError.h"

namespace quorvo::platform {
namespace {

bool isToken(std::string_view text) {
  auto isAllowed = [](char c) {
    return c > ' ' && c < 0x7F && !std::string_view(R"("(),/:;<=>?@[\]{})").contains(c);
  };
  return !text.empty() && std::ranges::all_of(text, isAllowed);
}

bool isSendable(const HTTPHeaders::Field& field) {
  // A CR or LF in a value would start a header line of its own. The unsigned parameter keeps UTF-8
  // bytes from counting as below a space.
  auto isControl = [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7F; };
  return isToken(field.name) && std::ranges::none_of(field.value, isControl);
}

bool haveSameHostAndPort(const URL& left, const URL& right) {
  constexpr int defaultPort = 443;
  return left.host() == right.host() &&
         left.port().value_or(defaultPort) == right.port().value_or(defaultPort);
}

}  // namespace

void checkSendable(const URLRequest& request) {
  using enum URLError::Code;
  if (request.url.scheme() != "https" || request.url.host().empty())
    throw URLError(unsupportedURL, request.url);
  if (!isToken(request.httpMethod) || !std::ranges::all_of(request.headers, isSendable))
    throw URLError(badURL, request.url);
  if (!(request.timeoutInterval.count() > 0)) throw URLError(timedOut, request.url);
}

bool isRedirect(const HTTPURLResponse& response) {
  constexpr std::int64_t statuses[] = {301, 302, 303, 307, 308};
  return std::ranges::count(statuses, response.statusCode) > 0 && response.headers.contains("Location");
}

URLRequest redirected(URLRequest request, std::int64_t statusCode, URL target) {
  // A 303 turns any method into GET, a 301 or 302 only POST: a PUT answered with 302 stays a PUT
  // and keeps its body.
  if (statusCode == 303 || (statusCode < 303 && request.httpMethod == "POST")) {
    request.httpMethod = "GET";
    request.httpBody.reset();
    request.headers.remove("Content-Type");
  }
  // Compared while request.url is still the old one. The body may be gone by now: a POST that a
  // 302 sends to another host goes on as a GET, while with a 307 it is refused.
  bool leavesOrigin = !haveSameHostAndPort(request.url, target);
  // A body may be a credential too: the token endpoint's always is.
  if (target.scheme() != "https" || (leavesOrigin && request.httpBody))
    throw URLError(URLError::Code::insecureRedirect, request.url);
  if (leavesOrigin)
    for (const char* name : {"Authorization", "Cookie"}) request.headers.remove(name);
  request.url = std::move(target);
  return request;
}

}  // namespace quorvo::platform
