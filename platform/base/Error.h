#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/URL.h"

namespace quorvo::platform {

class Error;

/// An error of any type, kept with its type. Immutable, cheap to copy, safe to share between threads.
class AnyError {
 public:
  AnyError(const Error& error);
  /// Takes over what a temporary error holds, which may be a large text, instead of copying it.
  AnyError(Error&& error);

  /// The exception being handled; call it inside a `catch`. One that is no `Error` is wrapped in one,
  /// and is thrown as itself again by `raise`.
  static AnyError current();

  const Error& operator*() const { return *error_; }
  const Error* operator->() const { return error_.get(); }

  /// The error as a type or interface that it has, else null.
  template <class T>
  const T* as() const {
    return dynamic_cast<const T*>(error_.get());
  }

  /// Throws a copy, with its own type.
  [[noreturn]] void raise() const;

  bool operator==(const AnyError& other) const;

 private:
  std::shared_ptr<const Error> error_;
};

using UserInfoValue = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>, URL,
                                   AnyError, std::vector<AnyError>>;
using UserInfo = std::map<std::string, UserInfoValue, std::less<>>;

// The standard keys of an error's user info.
inline constexpr char NSLocalizedDescriptionKey[] = "NSLocalizedDescription";
inline constexpr char NSLocalizedFailureReasonErrorKey[] = "NSLocalizedFailureReason";
inline constexpr char NSLocalizedRecoverySuggestionErrorKey[] = "NSLocalizedRecoverySuggestion";
inline constexpr char NSLocalizedRecoveryOptionsErrorKey[] = "NSLocalizedRecoveryOptions";
inline constexpr char NSUnderlyingErrorKey[] = "NSUnderlyingError";
inline constexpr char NSDebugDescriptionErrorKey[] = "NSDebugDescription";

inline constexpr char NSCocoaErrorDomain[] = "NSCocoaErrorDomain";
inline constexpr char NSPOSIXErrorDomain[] = "NSPOSIXErrorDomain";

/// The system error object, and the base of everything that the library throws.
/// Copying a typed error into an `Error` gives its system view.
class Error : public std::exception {
 public:
  Error(std::string domain, std::int64_t code, UserInfo userInfo = {});

  /// The error of an `errno` value, met while doing `what`.
  static Error posix(int number, std::string_view what);

  const std::string& errorDomain() const { return domain_; }
  std::int64_t errorCode() const { return code_; }
  const UserInfo& errorUserInfo() const { return userInfo_; }

  /// The user-info value under a key, if it is there and has that type.
  template <class T>
  std::optional<T> userInfoValue(std::string_view key) const {
    auto entry = userInfo_.find(key);
    const T* value = entry == userInfo_.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? std::optional<T>(*value) : std::nullopt;
  }

  /// The text for the user: the one in the user info, else a generic one that names domain and code.
  const std::string& localizedDescription() const;
  const char* what() const noexcept override { return localizedDescription().c_str(); }

  /// The text for logs: domain, code and user info.
  virtual std::string description() const;

  /// Domain, code and user info are equal.
  bool operator==(const Error& other) const;

 protected:
  void setUserInfo(UserInfo userInfo);

 private:
  friend class AnyError;
  /// The description in the user info, if it has one.
  const std::string* ownDescription() const;
  virtual std::shared_ptr<const Error> clone() const { return std::make_shared<Error>(*this); }
  virtual std::shared_ptr<const Error> takeOver() && { return std::make_shared<Error>(std::move(*this)); }
  [[noreturn]] virtual void raise() const { throw *this; }

  std::string domain_;
  std::int64_t code_;
  UserInfo userInfo_;
  /// Empty while the user info has a description, which is then not held twice.
  std::string genericDescription_;
};

/// The base of an error type of its own, which `AnyError` then keeps: `class Oops : public TypedError<Oops>`.
template <class Self, class Base = Error>
class TypedError : public Base {
 public:
  using Base::Base;

 private:
  std::shared_ptr<const Error> clone() const override {
    return std::make_shared<Self>(static_cast<const Self&>(*this));
  }
  std::shared_ptr<const Error> takeOver() && override {
    return std::make_shared<Self>(std::move(static_cast<Self&>(*this)));
  }
  [[noreturn]] void raise() const override { throw static_cast<const Self&>(*this); }
};

/// A user-info value as text.
std::string describe(const UserInfoValue& value);

/// User info with a description alone. Unlike a list of pairs, it does not copy the text, which may be long.
UserInfo describedAs(std::string localizedDescription);

}  // namespace quorvo::platform

namespace quorvo {
using platform::AnyError;
}
