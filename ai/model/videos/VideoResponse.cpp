/*
 * Reads the state of a video job from JSON. The job's fields are mapped for decoding only, those
 * of its error for both directions.
 */
#include "ai/model/videos/VideoResponse.h"

namespace quorvo::QuorvoAIAPI::Videos {

// `error` is read by the key list of `VideoError` below, while `seconds` and `size` use the enums
// of the request.
constinit const json::Fields<VideoResponse> VideoResponse::codingKeys = {
    decodeOnly<&VideoResponse::id>("id"),
    decodeOnly<&VideoResponse::object>("object"),
    decodeOnly<&VideoResponse::status>("status"),
    decodeOnly<&VideoResponse::model>("model"),
    decodeOnly<&VideoResponse::progress>("progress"),
    decodeOnly<&VideoResponse::prompt>("prompt"),
    decodeOnly<&VideoResponse::seconds>("seconds"),
    decodeOnly<&VideoResponse::size>("size"),
    decodeOnly<&VideoResponse::remixedFromVideoID>("remixed_from_video_id"),
    decodeOnly<&VideoResponse::createdAt>("created_at"),
    decodeOnly<&VideoResponse::completedAt>("completed_at"),
    decodeOnly<&VideoResponse::expiresAt>("expires_at"),
    decodeOnly<&VideoResponse::error>("error"),
};

// Both members are optional, so an error may come with a code, a message or neither.
constinit const json::Fields<VideoResponse::VideoError> VideoResponse::VideoError::codingKeys = {
    field<&VideoError::code>("code"),
    field<&VideoError::message>("message"),
};

}  // namespace quorvo::QuorvoAIAPI::Videos
