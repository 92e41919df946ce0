/*
 * Models a user's credit balances as plain value records that compare member by member. An amount
 * always carries its currency, and the overall totals are stored beside the list, not computed
 * from it.
 */
#pragma once

#include "ai/model/core/RawString.h"
#include "platform/base/Decimal.h"

namespace quorvo::QuorvoAIAPI::Credits {

struct Amount {
  struct CurrencyCases {
    enum Case { dunmirCredits, unsupported };
    // The unsupported case has no spelling here.
    static constexpr Spelling<Case> spellings[] = {
        {dunmirCredits, "DUNMIR_CREDITS"},
    };
  };
  using Currency = ClosedEnum<CurrencyCases>;

  Decimal amount;
  Currency currency;

  bool operator==(const Amount&) const = default;
};

struct Balance {
  struct BalanceTypeCases {
    enum Case { subscription, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {subscription, "subscription"},
    };
  };
  using BalanceType = ClosedEnum<BalanceTypeCases>;

  std::string id;
  BalanceType type;
  Amount initialValue;
  Amount currentValue;
  // Empty when the balance carries no expiry; two balances are equal only if this matches too.
  std::optional<Date> expiresAt;

  bool operator==(const Balance&) const = default;
};

/// Every balance of the user, in the service's order, and their totals.
struct Balances {
  std::vector<Balance> balances;
  Amount totalAvailable;
  Amount totalInitialAmount;

  bool operator==(const Balances&) const = default;
};

}  // namespace quorvo::QuorvoAIAPI::Credits
