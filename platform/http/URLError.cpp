/*
 * Builds the error for a failed transfer: a code, a readable text and, where the URL has a host,
 * the address that failed. Both constructors meet in the one that takes a description, which packs
 * text and address into the user info for `TypedError`. `refusedThread` has no URL and records the
 * cause instead.
 */
#include "platform/http/URLError.h"

#include <fmt/core.h>

#include <utility>

namespace quorvo::platform {
namespace {

const char* textOf(URLError::Code code) {
  using enum URLError::Code;
  // Without a `default`, a compiler that checks enum switches can point out a new code that has no
  // text. `unknown`, or a number that matches no case, gets the general text after the switch.
  switch (code) {
    case cancelled: return "The request was cancelled.";
    case badURL: return "The request is malformed.";
    case timedOut: return "The request timed out.";
    case unsupportedURL: return "The address is not an HTTPS URL.";
    case cannotFindHost: return "The server could not be found.";
    case cannotConnectToHost: return "No connection to the server could be made.";
    case networkConnectionLost: return "The connection to the server was lost.";
    case httpTooManyRedirects: return "The server redirected the request too often.";
    case badServerResponse: return "The server’s answer could not be read.";
    case insecureRedirect: return "The server redirected the request to an address that is not safe for it.";
    case secureConnectionFailed: return "No secure connection to the server could be made.";
    case serverCertificateHasBadDate: return "The server’s certificate has expired.";
    case serverCertificateUntrusted: return "The server’s certificate is not trusted.";
    case serverCertificateHasUnknownRoot: return "The server’s certificate comes from an unknown root.";
    case serverCertificateNotYetValid: return "The server’s certificate is not yet valid.";
    case unknown: break;
  }
  return "The request failed.";
}

UserInfo userInfoOf(std::string description, const URL& url) {
  UserInfo userInfo{{NSLocalizedDescriptionKey, std::move(description)}};
  if (url.host().empty()) return userInfo;
  // The user part and the query of a URL may be credentials.
  std::optional<int> port = url.port();
  // A port of 8443 adds ":8443" after the host; a URL without one adds nothing.
  userInfo.emplace(NSURLErrorFailingURLStringErrorKey,
                   fmt::format("{}://{}{}{}", url.scheme(), url.host(), port ? fmt::format(":{}", *port) : "",
                               percentEncoded(url.path(), "/")));
  return userInfo;
}

}  // namespace

URLError::URLError(Code code, const URL& url) : URLError(code, url, textOf(code)) {}

// The enum's own number becomes the error code, so `timedOut` is stored as -1001 and `code()` can
// cast it back.
URLError::URLError(Code code, const URL& url, std::string description)
    : TypedError(NSURLErrorDomain, std::to_underlying(code), userInfoOf(std::move(description), url)) {}

URLError URLError::refusedThread(const Error& refusal) {
  URLError error(Code::unknown);
  // The general sentence comes first, then the system's reason; the refusal itself stays reachable
  // as the underlying error.
  error.setUserInfo({{NSLocalizedDescriptionKey,
                      fmt::format("{} {}", textOf(Code::unknown), refusal.localizedDescription())},
                     {NSUnderlyingErrorKey, AnyError(refusal)}});
  return error;
}

}  // namespace quorvo::platform
