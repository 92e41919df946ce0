#pragma once

#include <concepts>
#include <optional>

#include "platform/dispatch/Task.h"

namespace quorvo {

/// Remembers who the customer was. Calls may block, and never throw.
template <std::equality_comparable IdentityType>
class IdentityStorageProtocol {
 public:
  using Identity = IdentityType;

  virtual ~IdentityStorageProtocol() = default;

  /// Nothing when there is none, or it cannot be read.
  virtual std::optional<Identity> loadIdentity() = 0;
  /// A failure is only logged.
  virtual void saveIdentity(const Identity& identity) = 0;
};

template <std::equality_comparable Identity>
class CustomerIdentityCheckerProtocol {
 public:
  virtual ~CustomerIdentityCheckerProtocol() = default;

  /// Takes note of a newly fetched identity. Callable from any thread; cannot fail.
  virtual Task<> check(Identity identity) = 0;
};

}  // namespace quorvo
