/*
 * Sets out the calls on video jobs as an interface, along with a class that hands them to another
 * implementation. `generate` gives a job whose `id` goes to `retrieve`, repeated until the status
 * is final, and then to `content` for the bytes. Each call takes its own timeout.
 */
#pragma once

#include "ai/model/videos/VideoResponse.h"
#include "platform/dispatch/Task.h"

namespace quorvo {

class QuorvoAIVideosAPIProtocol {
 public:
  using VideoResponse = QuorvoAIAPI::Videos::VideoResponse;

  // Lets an implementation be destroyed through a pointer to the interface.
  virtual ~QuorvoAIVideosAPIProtocol() = default;

  /// Starts a job.
  virtual Task<VideoResponse> generate(QuorvoAIAPI::Videos::Generation::Parameters parameters,
                                       Seconds timeoutInterval) = 0;
  /// Gives a job's current state.
  virtual Task<VideoResponse> retrieve(std::string videoID, Seconds timeoutInterval) = 0;
  /// Downloads a job's output.
  virtual Task<Data> content(std::string videoID,
                             std::optional<QuorvoAIAPI::Videos::Content::Variant> variant,
                             Seconds timeoutInterval) = 0;
};

}  // namespace quorvo

namespace quorvo::QuorvoAIAPI::Videos {

/// Passes every call on unchanged.
class Forwarder final : public QuorvoAIVideosAPIProtocol {
 public:
  // Shares ownership, so the target lives at least as long as the forwarder. It must not be null,
  // as each call goes straight through it.
  explicit Forwarder(std::shared_ptr<QuorvoAIVideosAPIProtocol> videosAPI)
      : videosAPI_(std::move(videosAPI)) {}

  Task<VideoResponse> generate(Generation::Parameters parameters, Seconds timeoutInterval) override {
    // Hands back the target's own task. This is no coroutine, so the parameters have moved on
    // before it returns.
    return videosAPI_->generate(std::move(parameters), timeoutInterval);
  }
  Task<VideoResponse> retrieve(std::string videoID, Seconds timeoutInterval) override {
    return videosAPI_->retrieve(std::move(videoID), timeoutInterval);
  }
  Task<Data> content(std::string videoID, std::optional<Content::Variant> variant,
                     Seconds timeoutInterval) override {
    // An unset `variant` stays unset; no default is chosen here.
    return videosAPI_->content(std::move(videoID), std::move(variant), timeoutInterval);
  }

 private:
  std::shared_ptr<QuorvoAIVideosAPIProtocol> videosAPI_;
};

}  // namespace quorvo::QuorvoAIAPI::Videos
