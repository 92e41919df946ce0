/*
 * Turns a status code into a phrase, looking first for the exact status in a table and then
 * falling back on the class that its first digit gives.
 */
#include "platform/http/URLResponse.h"

namespace quorvo::platform {
namespace {

constexpr std::pair<int, const char*> phrases[] = {
    {400, "bad request"},
    {401, "unauthorized"},
    {402, "payment required"},
    {403, "forbidden"},
    {404, "not found"},
    {405, "method not allowed"},
    {406, "not acceptable"},
    {407, "proxy authentication required"},
    {408, "request timeout"},
    {409, "conflict"},
    {410, "gone"},
    {411, "length required"},
    {412, "precondition failed"},
    {413, "content too large"},
    {414, "URI too long"},
    {415, "unsupported media type"},
    {416, "range not satisfiable"},
    {417, "expectation failed"},
    {422, "unprocessable content"},
    {429, "too many requests"},
    {500, "internal server error"},
    {501, "not implemented"},
    {502, "bad gateway"},
    {503, "service unavailable"},
    {504, "gateway timeout"},
    {505, "HTTP version not supported"},
};

/// For the statuses without a phrase of their own, by their first digit.
constexpr const char* classPhrases[] = {"informational", "success", "redirected", "client error",
                                        "server error"};

}  // namespace

std::string HTTPURLResponse::localizedString(std::int64_t statusCode) {
  for (auto [status, phrase] : phrases)
    if (status == statusCode) return phrase;
  // The range check keeps the index within the five class phrases. 418 has no entry in the table,
  // and 418 / 100 - 1 is 3, so it gives "client error"; 99 and 600 are out of range and give
  // "unknown status".
  return statusCode >= 100 && statusCode <= 599 ? classPhrases[statusCode / 100 - 1] : "unknown status";
}

}  // namespace quorvo::platform
