/*
 * Reads a customer identity out of the agent's text table and gives the value its JSON fields,
 * printable form and equality. The two key spellings differ: the agent's table uses "public_id",
 * the JSON form "publicId".
 */
#include "sdk/agent/QuorvoCustomerIdentity.h"

#include "platform/base/Text.h"
#include "platform/json/Coding.h"

namespace quorvo {

constinit const json::Fields<QuorvoCustomerIdentity> QuorvoCustomerIdentity::codingKeys = {
    json::field<&QuorvoCustomerIdentity::publicId>("publicId"),
    json::field<&QuorvoCustomerIdentity::cid>("cid"),
};

std::optional<QuorvoCustomerIdentity> QuorvoCustomerIdentity::fromDictionary(
    const platform::XPCTextTable& dictionary) {
  auto text = [&dictionary](std::string_view key) {
    auto entry = dictionary.find(key);
    // An entry can be present and still hold no text, so a missing key and an empty optional both
    // end as nullopt.
    return entry == dictionary.end() ? std::nullopt : entry->second;
  };
  auto publicId = text("public_id");
  auto cid = text("cid");
  if (!publicId || !cid) return std::nullopt;
  return QuorvoCustomerIdentity{*publicId, *cid};
}

std::string QuorvoCustomerIdentity::description() const {
  return "QuorvoCustomerIdentity(publicId: " + publicId + ", cid: " + cid + ")";
}

bool QuorvoCustomerIdentity::operator==(const QuorvoCustomerIdentity& other) const {
  return platform::equalText(publicId, other.publicId) && platform::equalText(cid, other.cid);
}

}  // namespace quorvo
