/*
 * Lets the transfer thread learn whether the peer sent a close_notify. watchTLSClose hangs a
 * shared flag on the SSL_CTX and installs the callback that sets it; tlsCloseOf finds the same
 * flag through the connection's context.
 */
#include "platform/http/curl/TLSClose.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

namespace quorvo::platform {
namespace {

using Note = std::shared_ptr<bool>;

// Frees only the context's share, so a flag that tlsCloseOf gave out outlives the context.
void releaseNote(void*, void* note, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<Note*>(note); }

int noteIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &releaseNote);
  return index;
}

Note* noteOf(const SSL_CTX* context) { return static_cast<Note*>(SSL_CTX_get_ex_data(context, noteIndex())); }

void noteAlert(const SSL* ssl, int where, int alert) {
  constexpr int descriptionBits = 0xFF;
  // The low byte is the description: a warning-level close_notify arrives as 0x0100 and gives 0.
  // An alert that is sent has just one of the two bits of SSL_CB_READ_ALERT, hence the full
  // comparison.
  if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & descriptionBits) != SSL_AD_CLOSE_NOTIFY)
    return;
  if (Note* note = noteOf(SSL_get_SSL_CTX(ssl))) **note = true;
}

}  // namespace

int watchTLSClose(void*, void* sslContext, void*) {
  auto* context = static_cast<SSL_CTX*>(sslContext);
  auto note = std::make_unique<Note>(std::make_shared<bool>(false));
  if (noteIndex() < 0 || !SSL_CTX_set_ex_data(context, noteIndex(), note.get())) return CURLE_OUT_OF_MEMORY;
  // The context owns the note from here; until then, a failure still frees it.
  note.release();
  SSL_CTX_set_info_callback(context, &noteAlert);
  return CURLE_OK;
}

std::shared_ptr<const bool> tlsCloseOf(void* easy) {
  const curl_tlssessioninfo* session = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_TLS_SSL_PTR, &session) != CURLE_OK || !session ||
      session->backend != CURLSSLBACKEND_OPENSSL || !session->internals)
    return nullptr;
  const Note* note = noteOf(SSL_get_SSL_CTX(static_cast<const SSL*>(session->internals)));
  return note ? *note : nullptr;
}

}  // namespace quorvo::platform
