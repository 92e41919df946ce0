#pragma once

#include <optional>
#include <string>

#include "platform/json/Fields.h"
#include "platform/xpc/XPCDictionary.h"

namespace quorvo {

/// The customer who is signed in, as the agent knows them.
struct QuorvoCustomerIdentity {
  std::string publicId;
  std::string cid;

  static const json::Fields<QuorvoCustomerIdentity> codingKeys;

  /// From the agent's reply. Nothing unless "public_id" and "cid" are both texts.
  static std::optional<QuorvoCustomerIdentity> fromDictionary(const platform::XPCTextTable& dictionary);

  std::string description() const;

  bool operator==(const QuorvoCustomerIdentity& other) const;
};

}  // namespace quorvo
