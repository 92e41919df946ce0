#include "platform/http/curl/Exchange.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>
#include <utility>

#include "platform/base/Text.h"
#include "platform/http/curl/RequestRules.h"
#include "platform/http/curl/TLSWatch.h"

namespace quorvo::platform {
namespace {

using enum URLError::Code;

URLError::Code codeOf(CURLcode result) {
  switch (result) {
    case CURLE_URL_MALFORMAT: return badURL;
    case CURLE_OPERATION_TIMEDOUT: return timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return cannotFindHost;
    case CURLE_COULDNT_CONNECT:
    case CURLE_PROXY: return cannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return networkConnectionLost;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING: return badServerResponse;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE: return secureConnectionFailed;
    default: return unknown;
  }
}

/// Why the server's certificate was refused, by OpenSSL's verdict on it. libcurl checks the host name itself,
/// once the handshake has finished, and then leaves the verdict at X509_V_ERR_UNSPECIFIED, which also stands
/// for a refusal that it made before it had OpenSSL's.
URLError refusalOf(long verdict, bool handshakeDone, const URL& url) {
  switch (verdict) {
    case X509_V_ERR_CERT_HAS_EXPIRED: return URLError(serverCertificateHasBadDate, url);
    case X509_V_ERR_CERT_NOT_YET_VALID: return URLError(serverCertificateNotYetValid, url);
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return URLError(serverCertificateHasUnknownRoot, url);
    case X509_V_ERR_UNSPECIFIED:
      if (!handshakeDone) break;
      [[fallthrough]];
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return URLError(serverCertificateUntrusted, url, "The server’s certificate is for another host.");
    default: break;
  }
  return URLError(serverCertificateUntrusted, url);
}

template <class Value>
Value infoOf(CURL* easy, CURLINFO key) {
  Value value{};
  curl_easy_getinfo(easy, key, &value);
  return value;
}

/// Whether the body of this head, if it has one and it is read, ends only with the connection. That of a
/// redirect is dropped unread.
bool isDelimitedByClose(const HTTPURLResponse& head, std::string_view method) {
  if (method == "HEAD" || head.statusCode == 204 || head.statusCode == 304 || isRedirect(head)) return false;
  if (head.headers.contains("Content-Length")) return false;
  return !lowercasedASCII(head.headers.value("Transfer-Encoding").value_or("")).contains("chunked");
}

int reportStep(void* receiver, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  static_cast<Exchange::Receiver*>(receiver)->didStep();
  return 0;
}

}  // namespace

void Exchange::Release::operator()(void* easy) const { curl_easy_cleanup(easy); }
void Exchange::Release::operator()(curl_slist* list) const { curl_slist_free_all(list); }

Exchange::Exchange(void* multi, const URLRequest& request, Receiver& receiver)
    : multi_(multi), request_(request), receiver_(receiver), head_(request.url), easy_(curl_easy_init()) {
  if (!easy_) throw URLError(unknown, request_.url);
  configureConnection();
  configureMessage();
  if (curl_multi_add_handle(multi_, handle()) != CURLM_OK) throw URLError(unknown, request_.url);
}

Exchange::~Exchange() { curl_multi_remove_handle(multi_, handle()); }

void Exchange::configureConnection() {
  CURL* easy = handle();
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_URL, request_.url.absoluteString().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  // Over HTTP/2, libcurl 7.88 fails a request after about a thousand on one connection.
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // A stream has no time-out, so only this notices a peer that has vanished.
  curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
  // Else a cancellation waits for a pending name look-up, and every other transfer with it.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &watchTLS);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &handshakeDone_);

  const char* roots = std::getenv("SSL_CERT_FILE");
  const bool namesRoots = roots && *roots;
  if (namesRoots) curl_easy_setopt(easy, CURLOPT_CAINFO, roots);
  // With a folder of roots beside the file, libcurl parses the file anew for each connection: only a folder
  // that is named costs that.
  const char* folder = std::getenv("SSL_CERT_DIR");
  if (folder && *folder)
    curl_easy_setopt(easy, CURLOPT_CAPATH, folder);
  else if (namesRoots || infoOf<char*>(easy, CURLINFO_CAINFO))
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
}

void Exchange::configureMessage() {
  CURL* easy = handle();
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request_.httpMethod.c_str());
  if (request_.httpBody || request_.httpMethod == "POST") {
    std::string_view body = request_.httpBody ? request_.httpBody->view() : "";
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  }
  // libcurl allocates this buffer for each request; at its default size, a burst of them thrashes the heap.
  constexpr long smallestBuffer = 16L * 1024;
  if (!request_.httpBody || request_.httpBody->size() < smallestBuffer / 2)
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, smallestBuffer);

  // To libcurl, "Name:" leaves out a field of its own and "Name;" is a field without a value.
  for (const auto& [name, value] : request_.headers)
    addHeaderLine(value.empty() ? name + ';' : std::string(name).append(": ").append(value));
  for (std::string name : {"Accept", "Content-Type", "Expect"})
    if (!request_.headers.contains(name)) addHeaderLine(name + ':');
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines_.get());

  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &receive<&Exchange::takeHeadLine>);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive<&Exchange::takeChunk>);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &reportStep);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &receiver_);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

void Exchange::addHeaderLine(const std::string& line) {
  curl_slist* lines = curl_slist_append(headerLines_.get(), line.c_str());
  if (!lines) throw std::bad_alloc();
  if (!headerLines_) headerLines_.reset(lines);
}

std::int64_t Exchange::uploaded() const { return infoOf<curl_off_t>(handle(), CURLINFO_SIZE_UPLOAD_T); }

bool Exchange::isSent() const {
  if (received_ > 0) return true;
  if (request_.httpBody && !request_.httpBody->empty())
    return std::cmp_greater_equal(uploaded(), request_.httpBody->size());
  return infoOf<curl_off_t>(handle(), CURLINFO_PRETRANSFER_TIME_T) > 0;
}

void Exchange::setPaused(bool paused) {
  if (std::exchange(isPaused_, paused) != paused)
    curl_easy_pause(handle(), paused ? CURLPAUSE_RECV : CURLPAUSE_CONT);
}

void Exchange::checkResult(int result) const {
  if (failure_) failure_->raise();
  if (result == CURLE_PEER_FAILED_VERIFICATION)
    throw refusalOf(infoOf<long>(handle(), CURLINFO_SSL_VERIFYRESULT), *handshakeDone_, request_.url);
  if (result != CURLE_OK) throw URLError(codeOf(static_cast<CURLcode>(result)), request_.url);
  if (!head_.isComplete()) throw URLError(networkConnectionLost, request_.url);
  if (isDelimitedByClose_ && !(tlsClose_ && *tlsClose_)) throw URLError(networkConnectionLost, request_.url);
}

URL Exchange::redirectTarget() const {
  const char* text = infoOf<char*>(handle(), CURLINFO_REDIRECT_URL);
  std::optional<URL> target = URL::parseEscaping(text ? text : "");
  if (!target) throw URLError(badServerResponse, request_.url);
  return std::move(*target);
}

template <void (Exchange::*take)(std::string_view)>
std::size_t Exchange::receive(char* bytes, std::size_t, std::size_t count, void* exchange) noexcept {
  auto& self = *static_cast<Exchange*>(exchange);
  try {
    self.received_ += static_cast<std::int64_t>(count);
    (self.*take)({bytes, count});
    return count;
  } catch (...) {
    self.failure_ = AnyError::current();
    return CURL_WRITEFUNC_ERROR;
  }
}

void Exchange::takeHeadLine(std::string_view line) {
  auto head = head_.add(line);
  if (!head) return;
  isDelimitedByClose_ = isDelimitedByClose(*head, request_.httpMethod);
  if (isDelimitedByClose_) tlsClose_ = tlsCloseOf(handle());
  receiver_.receiveHead(std::move(*head));
}

}  // namespace quorvo::platform
