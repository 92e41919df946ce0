#pragma once

#include <string>
#include <string_view>

#include "platform/http/URLRequest.h"

// A server may quote the credential that it refuses, and its words end up in errors, logs and metrics.
namespace quorvo {

/// The text with a placeholder wherever it holds the secret, as it stands or in JSON's escapes; JSON stays
/// JSON. A secret of a few letters is not looked for, since ordinary words would match it.
///
/// With `mostBytes`, only the start of that, made without copying the rest: the secret is looked for beyond
/// the cut as well, so that one which the cut goes through is replaced all the same, and the cut goes
/// through the placeholder instead.
std::string redacted(std::string_view text, std::string_view secret,
                     std::size_t mostBytes = std::string_view::npos);

/// What follows the scheme in the request's "Authorization" field; empty if there is none.
std::string credentialOf(const platform::URLRequest& request);

}  // namespace quorvo
