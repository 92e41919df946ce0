#include "ai/connector/token/VendorAccessToken.h"

#include "platform/json/Coding.h"

namespace quorvo {

constinit const json::Fields<VendorAccessToken> VendorAccessToken::codingKeys = {
    field<&VendorAccessToken::accessToken>("accessToken"),
    field<&VendorAccessToken::refreshToken>("refreshToken"),
    field<&VendorAccessToken::tokenType>("tokenType"),
    field<&VendorAccessToken::expiresIn>("expiresIn"),
    field<&VendorAccessToken::refreshTokenExpiresIn>("refreshTokenExpiresIn"),
    field<&VendorAccessToken::obtainedAt>("obtainedAt"),
};

}  // namespace quorvo
