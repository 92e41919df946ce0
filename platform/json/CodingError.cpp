/*
 * Builds the Cocoa-domain errors for failed decoding and encoding. A Failure supplies the name,
 * code and localized text, and userInfoOf stores these texts with the coding path and debug
 * description. The accessors and description read the path and debug text back from the user info,
 * which holds the only copy. The appendToPath overloads extend such a path by one key or index.
 */
#include "platform/json/CodingError.h"

#include <fmt/core.h>

#include <utility>

namespace quorvo::platform::json {
namespace {

constexpr char codingPathKey[] = "NSCodingPath";

// The name appears only in description; the user info gets the localized text, and the error
// itself the code.
struct Failure {
  std::string_view name;
  std::int64_t code;
  const char* localizedDescription;
};

constexpr char unreadable[] = "The data couldn’t be read because it isn’t in the correct format.";
constexpr char missing[] = "The data couldn’t be read because it is missing.";
constexpr char unwritable[] = "The data couldn’t be written because it isn’t in the correct format.";

constexpr Failure invalidValue = {"invalidValue", 4866, unwritable};

// Kinds share codes, as keyNotFound and valueNotFound do with 4865, so the code alone does not
// identify the kind.
Failure failureOf(DecodingError::Kind kind) {
  switch (kind) {
    case DecodingError::Kind::keyNotFound: return {"keyNotFound", 4865, missing};
    case DecodingError::Kind::valueNotFound: return {"valueNotFound", 4865, missing};
    case DecodingError::Kind::typeMismatch: return {"typeMismatch", 4864, unreadable};
    case DecodingError::Kind::dataCorrupted: return {"dataCorrupted", 4864, unreadable};
  }
  // Without a default case, a compiler can warn about a new Kind that has no row. Reaching this
  // point is undefined behaviour.
  std::unreachable();
}

UserInfo userInfoOf(const Failure& failure, std::string codingPath, std::string debugDescription,
                    std::optional<AnyError> underlyingError = {}) {
  UserInfo userInfo = {{NSLocalizedDescriptionKey, failure.localizedDescription},
                       {codingPathKey, std::move(codingPath)},
                       {NSDebugDescriptionErrorKey, std::move(debugDescription)}};
  // Without an underlying error the key is absent, not present with an empty value.
  if (underlyingError) userInfo.emplace(NSUnderlyingErrorKey, std::move(*underlyingError));
  return userInfo;
}

std::string textOf(const Error& error, std::string_view key) {
  // Dereferenced unchecked, so the key must be one that userInfoOf filled with a std::string.
  return *error.userInfoValue<std::string>(key);
}

std::string describeFailure(const Failure& failure, const Error& error) {
  std::string path = textOf(error, codingPathKey);
  // A mismatch at items[2].name reads "typeMismatch at items[2].name: " and then the debug
  // description.
  return fmt::format("{} at {}: {}", failure.name, path.empty() ? "the top level" : path,
                     textOf(error, NSDebugDescriptionErrorKey));
}

}  // namespace

DecodingError::DecodingError(Kind kind, std::string codingPath, std::string debugDescription,
                             std::optional<AnyError> underlyingError)
    : TypedError(NSCocoaErrorDomain, failureOf(kind).code,
                 userInfoOf(failureOf(kind), std::move(codingPath), std::move(debugDescription),
                            std::move(underlyingError))),
      kind_(kind) {}

DecodingError DecodingError::refusedForSize(std::string codingPath, std::string debugDescription) {
  DecodingError error(Kind::dataCorrupted, std::move(codingPath), std::move(debugDescription));
  // Code and texts are those of any dataCorrupted error; only this flag tells a refusal for size
  // apart.
  error.isRefusedForSize_ = true;
  return error;
}

std::string DecodingError::codingPath() const { return textOf(*this, codingPathKey); }
std::string DecodingError::debugDescription() const { return textOf(*this, NSDebugDescriptionErrorKey); }
std::string DecodingError::description() const { return describeFailure(failureOf(kind_), *this); }

EncodingError::EncodingError(std::string codingPath, std::string debugDescription)
    : TypedError(NSCocoaErrorDomain, invalidValue.code,
                 userInfoOf(invalidValue, std::move(codingPath), std::move(debugDescription))) {}

std::string EncodingError::codingPath() const { return textOf(*this, codingPathKey); }
std::string EncodingError::debugDescription() const { return textOf(*this, NSDebugDescriptionErrorKey); }
std::string EncodingError::description() const { return describeFailure(invalidValue, *this); }

// Adding "items", then index 2, then "name" to an empty path gives items, items[2] and
// items[2].name. A dot inside a key is not escaped, so the path cannot be split back into its keys
// reliably.
void appendToPath(std::string& codingPath, std::string_view key) {
  if (!codingPath.empty()) codingPath += '.';
  codingPath += key;
}

void appendToPath(std::string& codingPath, std::size_t index) { codingPath += fmt::format("[{}]", index); }

}  // namespace quorvo::platform::json
