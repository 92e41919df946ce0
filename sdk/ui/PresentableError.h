#pragma once

#include <map>

#include "platform/base/Error.h"

namespace quorvo {

/// An error that an alert can show: `class Oops : public platform::TypedError<Oops, PresentableError>`.
class PresentableError : public platform::Error {
 public:
  using RecoveryURLs = std::map<std::int64_t, URL>;

  using Error::Error;

  /// The page that a button leads to, by the index of its recovery option.
  virtual const RecoveryURLs& recoveryOptionIndexURLs() const = 0;

  /// Whether whoever holds the error should skip the alert.
  virtual bool omitPresentation() const = 0;
};

}  // namespace quorvo
