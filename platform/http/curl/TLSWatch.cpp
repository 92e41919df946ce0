#include "platform/http/curl/TLSWatch.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

namespace quorvo::platform {
namespace {

using Note = std::shared_ptr<bool>;

void releaseNote(void*, void* note, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<Note*>(note); }

int noteIndex() {
  static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &releaseNote);
  return index;
}

/// Where a context keeps the note of the handshakes made with it.
int handshakeIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &releaseNote);
  return index;
}

/// The note that goes with a connection's TLS state, made when first asked for; null if it cannot be made.
Note* noteOf(SSL* ssl) {
  if (noteIndex() < 0) return nullptr;
  if (auto* note = static_cast<Note*>(SSL_get_ex_data(ssl, noteIndex()))) return note;
  auto note = std::make_unique<Note>(std::make_shared<bool>(false));
  if (!SSL_set_ex_data(ssl, noteIndex(), note.get())) return nullptr;
  return note.release();
}

void noteEvent(const SSL* ssl, int where, int alert) {
  if ((where & SSL_CB_HANDSHAKE_DONE) != 0 && handshakeIndex() >= 0) {
    if (auto* note = static_cast<Note*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), handshakeIndex())))
      **note = true;
    return;
  }
  constexpr int descriptionBits = 0xFF;
  if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & descriptionBits) != SSL_AD_CLOSE_NOTIFY)
    return;
  // OpenSSL hands its callbacks a constant state for no reason of ours; the note is our own data in it.
  if (Note* note = noteOf(const_cast<SSL*>(ssl))) **note = true;
}

}  // namespace

int watchTLS(void*, void* sslContext, void* handshakeNote) {
  auto* context = static_cast<SSL_CTX*>(sslContext);
  SSL_CTX_set_info_callback(context, &noteEvent);
  if (auto* note = static_cast<HandshakeNote*>(handshakeNote); note && handshakeIndex() >= 0) {
    **note = false;
    auto kept = std::make_unique<Note>(*note);
    if (SSL_CTX_set_ex_data(context, handshakeIndex(), kept.get())) kept.release();
  }
  return CURLE_OK;
}

std::shared_ptr<const bool> tlsCloseOf(void* easy) {
  const curl_tlssessioninfo* session = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
      session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
    return nullptr;
  const Note* note = noteOf(static_cast<SSL*>(session->internals));
  return note ? *note : nullptr;
}

}  // namespace quorvo::platform
