#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/json/Fields.h"

namespace quorvo {

/// The error body of the platform's backend. It has no texts for the user.
struct BFFErrorResponse : platform::TypedError<BFFErrorResponse> {
  struct Error {
    struct Metadata {
      std::optional<URL> paymentUrl;

      static const json::Fields<Metadata> codingKeys;
    };

    std::optional<std::string> target;
    std::optional<std::string> property;
    std::optional<std::vector<std::string>> constraints;
    std::optional<Metadata> metadata;

    static const json::Fields<Error> codingKeys;
  };

  BFFErrorResponse() : TypedError("BFFErrorResponse", 1) {}

  std::int64_t statusCode{};
  std::string message;
  std::string timestamp;
  std::string code;
  std::optional<std::vector<Error>> errors;
  std::optional<std::string> path;

  static const json::Fields<BFFErrorResponse> codingKeys;

  std::string description() const override;
  /// The description, and what each entry of `errors` objects to.
  std::string debugDescription() const;
};

}  // namespace quorvo
