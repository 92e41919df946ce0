#pragma once

#include "ai/connector/frame/BaseWebServiceProtocol.h"
#include "ai/connector/streaming/EventStream.h"
#include "ai/connector/streaming/LegacyStreamingActor.h"

namespace quorvo {

/// Opens streams over the legacy transport, of which it has its own.
class BaseLegacyStreamingWebServiceProtocol : public BaseWebServiceProtocol {
 public:
  using BaseWebServiceProtocol::BaseWebServiceProtocol;

  LegacyStreamingActor& legacyStreamingActor() const { return *legacyStreamingActor_; }

  /// A failing status is the error that its body describes, unwrapped, and nothing is resent.
  Task<LegacyStreamingActor::Stream> openLegacyByteStream(platform::URLRequest request) const;

 private:
  std::shared_ptr<LegacyStreamingActor> legacyStreamingActor_ =
      std::make_shared<LegacyStreamingActor>(session());
};

/// Opens streams over the session's streamed bytes, and falls back where it offers none.
class BaseStreamingWebServiceProtocol : public BaseLegacyStreamingWebServiceProtocol {
 public:
  using BaseLegacyStreamingWebServiceProtocol::BaseLegacyStreamingWebServiceProtocol;

  /// Throws what fails up to the status check; what fails later ends the stream.
  Task<EventStream> streamEvents(platform::URLRequest request) const;

  /// Unlike the REST send, it tells exhausted credits, refused models and rate limits from other failures.
  Task<ByteStream> openByteStream(platform::URLRequest request) const;

 private:
  Task<ByteStream> sendStreamRequest(platform::URLRequest request) const;
};

}  // namespace quorvo
