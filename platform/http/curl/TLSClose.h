#pragma once

#include <memory>

// Whether the server ended a connection's TLS in order, with its close_notify. A body that ends with its
// connection is whole only then: a bare close, which anyone on the path can send, may cut it anywhere.
// libcurl takes either for the end of the data, so the transfer thread learns of the close_notify from
// OpenSSL itself.
namespace quorvo::platform {

/// For `CURLOPT_SSL_CTX_FUNCTION`: has OpenSSL note the close_notify of each connection made with the
/// context. Returns libcurl's success.
int watchTLSClose(void* easy, void* sslContext, void* data);

/// The note of the connection that `easy` uses now, which stays valid after the connection is gone, or null
/// without one. For the transfer thread only, during a transfer.
std::shared_ptr<const bool> tlsCloseOf(void* easy);

}  // namespace quorvo::platform
