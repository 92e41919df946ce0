#pragma once

#include <string>

#include "platform/base/Error.h"
#include "platform/json/Options.h"

namespace quorvo::platform::json {

/// A document that is no JSON, or not the JSON of the type asked for.
class DecodingError : public TypedError<DecodingError> {
 public:
  enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

  DecodingError(Kind kind, std::string codingPath, std::string debugDescription,
                std::optional<AnyError> underlyingError = {});

  /// A document refused for what reading it would cost, not for its form. It fails as a malformed one does,
  /// and whoever reads a value in more than one shape passes it on as it stands: another shape would fare no
  /// better, nor would the document's cost be less.
  static DecodingError refusedForSize(std::string codingPath, std::string debugDescription);

  Kind kind() const { return kind_; }
  bool isRefusedForSize() const { return isRefusedForSize_; }
  /// Where the value is or should be, as in `output[2].content`; empty for the whole document.
  std::string codingPath() const;
  std::string debugDescription() const;
  std::string description() const override;

 private:
  Kind kind_;
  bool isRefusedForSize_ = false;
};

/// A value that JSON cannot carry.
class EncodingError : public TypedError<EncodingError> {
 public:
  EncodingError(std::string codingPath, std::string debugDescription);

  std::string codingPath() const;
  std::string debugDescription() const;
  std::string description() const override;
};

void appendToPath(std::string& codingPath, std::string_view key);
void appendToPath(std::string& codingPath, std::size_t index);

}  // namespace quorvo::platform::json
