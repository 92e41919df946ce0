#pragma once

#include <atomic>
#include <memory>

#include "platform/application/ExitHold.h"
#include "platform/base/Limits.h"
#include "platform/http/AsyncBytes.h"
#include "platform/http/URLError.h"
#include "platform/http/URLRequest.h"
#include "platform/http/URLResponse.h"
#include "platform/http/URLSessionDataTask.h"

namespace quorvo::platform {

/// How much of a body `data` takes in. Past `mostBytes` the transfer ends and fails with `badServerResponse`.
/// The body of a failing status is cut at the smaller limit instead, and the transfer ends once it is
/// reached, since no more than its start is ever read.
struct BodyLimit {
  std::size_t mostBytes = mostBodyBytes;
  std::size_t mostBytesOfFailure = mostFailureBodyBytes;
};

/// Sends HTTPS requests. Callable from any thread; it must outlive the calls that are awaited on it.
///
/// A transfer that fails, or whose calling task is cancelled, ends with a `URLError`; a failing status is an
/// answer like any other. Everything stands on `dataTask`, which is all that another session must provide.
class URLSession {
 public:
  struct WholeAnswer {
    Data data;
    URLResponse response;
  };

  struct StreamedAnswer {
    AsyncBytes bytes;
    URLResponse response;
  };

  /// The real one, whose thread starts with the first request. It reuses connections, verifies certificates
  /// (against the roots of `SSL_CERT_FILE` and of the folder `SSL_CERT_DIR`, where they are set), takes
  /// proxies from the environment, and follows redirects
  /// without leaving HTTPS or taking credentials to another origin.
  static const std::shared_ptr<URLSession>& shared();

  virtual ~URLSession() = default;

  /// A transfer that starts when it is resumed.
  virtual std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request,
                                                       std::shared_ptr<URLSessionDataDelegate> delegate) = 0;

  /// `untilSent` is released as soon as the request has gone out or failed.
  Task<WholeAnswer> data(URLRequest request, BodyLimit limit = {},
                         std::optional<ExitHold> untilSent = std::nullopt);

  /// Returns when the head has arrived.
  Task<StreamedAnswer> bytes(URLRequest request);

  /// Whether callers should stream with `bytes`, as they do by default, or with a data task of their own.
  bool offersStreamedBytes() const { return offersStreamedBytes_; }
  void setOffersStreamedBytes(bool offers) { offersStreamedBytes_ = offers; }

 private:
  std::atomic<bool> offersStreamedBytes_ = true;
};

}  // namespace quorvo::platform
