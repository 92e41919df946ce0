#pragma once

#include "platform/base/Error.h"

namespace quorvo::platform {

inline constexpr char NSURLErrorDomain[] = "NSURLErrorDomain";
inline constexpr char NSURLErrorFailingURLStringErrorKey[] = "NSErrorFailingURLStringKey";

/// Why a transfer failed. Of the request it keeps only the origin and the path.
class URLError : public TypedError<URLError> {
 public:
  enum class Code {
    unknown = -1,
    cancelled = -999,
    /// Also a method or a header field that HTTP cannot carry.
    badURL = -1000,
    timedOut = -1001,
    /// Anything but HTTPS.
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    httpTooManyRedirects = -1007,
    badServerResponse = -1011,
    /// It led away from HTTPS, or would have taken the request's body to another origin.
    insecureRedirect = -1022,
    secureConnectionFailed = -1200,
    serverCertificateHasBadDate = -1201,
    /// Any refusal of the server's certificate that no other code names, such as one for another host.
    serverCertificateUntrusted = -1202,
    /// Also a self-signed certificate that is not trusted itself.
    serverCertificateHasUnknownRoot = -1203,
    serverCertificateNotYetValid = -1204,
  };

  explicit URLError(Code code, const URL& url = {});
  /// With a description of its own, in place of the code's.
  URLError(Code code, const URL& url, std::string description);
  /// A transfer that could not be made, since the system refused the thread for it.
  static URLError refusedThread(const Error& refusal);

  Code code() const { return static_cast<Code>(errorCode()); }
};

}  // namespace quorvo::platform
