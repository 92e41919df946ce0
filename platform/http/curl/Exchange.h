#pragma once

#include <memory>

#include "platform/http/URLError.h"
#include "platform/http/URLRequest.h"
#include "platform/http/curl/HeadParser.h"
#include "platform/http/curl/TLSWatch.h"

struct curl_slist;

namespace quorvo::platform {

/// One request and its answer on a libcurl handle, without redirects. For the transfer thread only.
class Exchange {
 public:
  /// What a receiving call throws ends the exchange, and is thrown again by `checkResult`.
  class Receiver {
   public:
    virtual void receiveHead(HTTPURLResponse head) = 0;
    virtual void receiveBody(std::string_view chunk) = 0;
    /// libcurl is between two steps of the exchange, and outside OpenSSL.
    virtual void didStep() noexcept = 0;

   protected:
    ~Receiver() = default;
  };

  /// Joins the multi handle until it is destroyed. The request and the receiver must outlive it.
  Exchange(void* multi, const URLRequest& request, Receiver& receiver);
  Exchange(const Exchange&) = delete;
  ~Exchange();

  void* handle() const { return easy_.get(); }

  /// The bytes moved so far, in both directions.
  std::int64_t progress() const { return received_ + uploaded(); }
  bool isSent() const;
  void setPaused(bool paused);

  /// Throws unless libcurl's result stands for a whole answer. A body that ends with the connection is whole
  /// only if TLS ended in order.
  void checkResult(int result) const;
  /// Where a redirect that has ended points to.
  URL redirectTarget() const;

 private:
  struct Release {
    void operator()(void* easy) const;
    void operator()(curl_slist* list) const;
  };

  void configureConnection();
  void configureMessage();
  void addHeaderLine(const std::string& line);
  std::int64_t uploaded() const;

  template <void (Exchange::*take)(std::string_view)>
  static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* exchange) noexcept;
  void takeHeadLine(std::string_view line);
  void takeChunk(std::string_view chunk) { receiver_.receiveBody(chunk); }

  void* multi_;
  const URLRequest& request_;
  Receiver& receiver_;
  HeadParser head_;
  /// Then the body is whole only if the server ends TLS in order, which this will say.
  bool isDelimitedByClose_ = false;
  std::shared_ptr<const bool> tlsClose_;
  HandshakeNote handshakeDone_ = std::make_shared<bool>(false);
  std::int64_t received_ = 0;
  bool isPaused_ = false;
  std::optional<AnyError> failure_;
  std::unique_ptr<curl_slist, Release> headerLines_;
  std::unique_ptr<void, Release> easy_;
};

}  // namespace quorvo::platform
