/*
 * Holds what is known of a video job at one moment: its status, its settings and its times. Only
 * `id`, `object` and `status` are there for certain; the rest is optional and must be tested
 * before use.
 */
#pragma once

#include "ai/model/videos/VideoParameters.h"

namespace quorvo::QuorvoAIAPI::Videos {

/// The state of one generation job.
struct VideoResponse {
  struct StatusCases {
    // The first three are states of an unfinished job, `completed` and `failed` are final.
    // `unsupported` is in neither group, so a loop that waits needs an answer for it too.
    enum Case { queued, processing, inProgress, completed, failed, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {queued, "queued"},       {processing, "processing"}, {inProgress, "in_progress"},
        {completed, "completed"}, {failed, "failed"},
    };
  };
  using Status = ClosedEnum<StatusCases>;

  struct VideoError {
    std::optional<std::string> code;
    std::optional<std::string> message;

    bool operator==(const VideoError&) const = default;
    static const json::Fields<VideoError> codingKeys;
  };

  std::string id;
  std::string object;
  Status status;
  std::optional<std::string> model;
  std::optional<std::int64_t> progress;
  std::optional<std::string> prompt;
  std::optional<Generation::Seconds> seconds;
  std::optional<Generation::Size> size;
  std::optional<std::string> remixedFromVideoID;
  std::optional<Date> createdAt;
  std::optional<Date> completedAt;
  std::optional<Date> expiresAt;
  // Nothing here ties it to `status`, so a `failed` job may come without one.
  std::optional<VideoError> error;

  static const json::Fields<VideoResponse> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Videos
