/*
 * Maps the backend's error body from JSON through tables that only decode, and puts it into words
 * at two levels. The short description takes the code, the status and the message; the debug one
 * appends what each entry of `errors` says about itself.
 */
#include "ai/connector/errors/BFFErrorResponse.h"

#include <fmt/format.h>

#include "ai/connector/TextList.h"
#include "platform/json/Coding.h"

namespace quorvo {
namespace {

using Entry = BFFErrorResponse::Error;

// Pieces that are absent leave no separator behind: a target "model" with the constraints "a" and
// "b" gives "target: model, constraints: a, b". The metadata is left out of the text.
std::string describe(const Entry& entry) {
  TextList texts(", ");
  texts.add(entry.target, "target: ").add(entry.property, "property: ");
  if (entry.constraints) texts.add(fmt::format("constraints: {}", fmt::join(*entry.constraints, ", ")));
  return std::move(texts).text();
}

}  // namespace

constinit const json::Fields<Entry::Metadata> Entry::Metadata::codingKeys = {
    decodeOnly<&Metadata::paymentUrl>("paymentUrl"),
};

constinit const json::Fields<Entry> Entry::codingKeys = {
    decodeOnly<&Entry::target>("target"),
    decodeOnly<&Entry::property>("property"),
    decodeOnly<&Entry::constraints>("constraints"),
    decodeOnly<&Entry::metadata>("metadata"),
};

constinit const json::Fields<BFFErrorResponse> BFFErrorResponse::codingKeys = {
    decodeOnly<&BFFErrorResponse::statusCode>("statusCode"),
    decodeOnly<&BFFErrorResponse::message>("message"),
    decodeOnly<&BFFErrorResponse::timestamp>("timestamp"),
    decodeOnly<&BFFErrorResponse::code>("code"),
    decodeOnly<&BFFErrorResponse::errors>("errors"),
    decodeOnly<&BFFErrorResponse::path>("path"),
};

std::string BFFErrorResponse::description() const {
  return fmt::format("{} ({}) {}", code, statusCode, message);
}

// Without entries the brackets stay, with nothing between them.
std::string BFFErrorResponse::debugDescription() const {
  TextList entries(", ");
  if (errors)
    for (const Entry& entry : *errors) entries.add(describe(entry));
  return fmt::format("{} [ {} ]", description(), entries.text());
}

}  // namespace quorvo
