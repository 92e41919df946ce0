#pragma once

#include <memory>

// What libcurl does not tell of a connection's TLS, which the transfer thread learns from OpenSSL itself.
// Whether the server ended it in order, with its close_notify: a body that ends with its connection is whole
// only then, since a bare close, which anyone on the path can send, may cut it anywhere, and libcurl takes
// either for the end of the data. And whether the handshake finished: libcurl checks the host name of the
// server's certificate only then, and leaves no verdict of OpenSSL's when that check fails.
namespace quorvo::platform {

/// Whether the handshake of the connection that a transfer made last has finished.
using HandshakeNote = std::shared_ptr<bool>;

/// For `CURLOPT_SSL_CTX_FUNCTION`, with a `HandshakeNote*` or null as its `CURLOPT_SSL_CTX_DATA`: has OpenSSL
/// note the close_notify of each connection made with the context, and the end of its handshake in that
/// note. Returns libcurl's success.
int watchTLS(void* easy, void* sslContext, void* handshakeNote);

/// The close_notify note of the connection that `easy` uses now, which stays valid after the connection is
/// gone, or null without one. For the transfer thread only, during a transfer.
std::shared_ptr<const bool> tlsCloseOf(void* easy);

}  // namespace quorvo::platform
