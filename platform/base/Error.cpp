/*
 * Keeps errors of many types behind one immutable handle and turns them into text. `AnyError`
 * stores a shared copy made by the virtual `clone` or `takeOver`, which preserves the type, and
 * `raise` throws from that copy. Exceptions that are no `Error` travel inside a wrapper that
 * remembers the original. `describe` and `description` call each other, so nested errors and lists
 * are written out in full.
 */
#include "platform/base/Error.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/base/Overloaded.h"

namespace quorvo::platform {
namespace {

/// An exception from outside the library.
class ForeignError : public Error {
 public:
  explicit ForeignError(std::string text)
      : Error("std.exception", 1, {{NSLocalizedDescriptionKey, std::move(text)}}) {}

 private:
  std::shared_ptr<const Error> clone() const override { return std::make_shared<ForeignError>(*this); }
  std::shared_ptr<const Error> takeOver() && override {
    return std::make_shared<ForeignError>(std::move(*this));
  }
  // Throws the exception that was caught, not this wrapper, so outer handlers still match its real
  // type.
  [[noreturn]] void raise() const override { std::rethrow_exception(exception_); }

  // Captured during construction, so a new wrapper must be made while the exception is being
  // handled. Copies and moves carry the pointer along.
  std::exception_ptr exception_ = std::current_exception();
};

template <class List>
std::string describeList(const List& list) {
  std::vector<std::string> texts;
  for (const auto& element : list) texts.push_back(describe(element));
  return fmt::format("({})", fmt::join(texts, ", "));
}

}  // namespace

AnyError::AnyError(const Error& error) : error_(error.clone()) {}

AnyError::AnyError(Error&& error) : error_(std::move(error).takeOver()) {}

AnyError AnyError::current() {
  try {
    // Rethrowing lets the handlers below sort the exception by type. With no exception in flight,
    // this ends the process.
    throw;
  } catch (const Error& error) {
    return error;
  } catch (const std::exception& exception) {
    return ForeignError(exception.what());
  } catch (...) {
    return ForeignError("Unknown exception");
  }
}

void AnyError::raise() const {
  error_->raise();
  // Reached only if an override of `raise` returned, against its `[[noreturn]]` promise.
  std::terminate();
}

// Compares the errors themselves, not the pointers, so separate copies are equal. The C++ type
// plays no part.
bool AnyError::operator==(const AnyError& other) const { return *error_ == *other.error_; }

Error::Error(std::string domain, std::int64_t code, UserInfo userInfo)
    : domain_(std::move(domain)), code_(code) {
  setUserInfo(std::move(userInfo));
}

Error Error::posix(int number, std::string_view what) {
  std::string text = fmt::format("{}: {}", what, std::generic_category().message(number));
  return {NSPOSIXErrorDomain, number, {{NSLocalizedDescriptionKey, std::move(text)}}};
}

const std::string& Error::localizedDescription() const {
  const std::string* text = ownDescription();
  return text ? *text : genericDescription_;
}

// Null also when the key holds something other than a string, in which case the generic text is
// used.
const std::string* Error::ownDescription() const {
  auto entry = userInfo_.find(NSLocalizedDescriptionKey);
  return entry == userInfo_.end() ? nullptr : std::get_if<std::string>(&entry->second);
}

void Error::setUserInfo(UserInfo userInfo) {
  // Must come first, since both lookups below read the new user info.
  userInfo_ = std::move(userInfo);
  genericDescription_.clear();
  if (ownDescription()) return;
  auto reason = userInfoValue<std::string>(NSLocalizedFailureReasonErrorKey);
  // Built ahead of time so that `localizedDescription` can return a reference and `what` cannot
  // fail. With domain "Disk", code 7 and no reason it ends in "(Disk error 7.)".
  genericDescription_ = "The operation couldn’t be completed. " +
                        (reason ? *reason : fmt::format("({} error {}.)", domain_, code_));
}

std::string Error::description() const {
  std::string text = fmt::format("Error Domain={} Code={} \"{}\"", domain_, code_, localizedDescription());
  if (userInfo_.empty()) return text;
  std::vector<std::string> entries;
  for (const auto& [key, value] : userInfo_) entries.push_back(key + '=' + describe(value));
  return fmt::format("{} UserInfo={{{}}}", text, fmt::join(entries, ", "));
}

bool Error::operator==(const Error& other) const {
  return domain_ == other.domain_ && code_ == other.code_ && userInfo_ == other.userInfo_;
}

UserInfo describedAs(std::string localizedDescription) {
  UserInfo userInfo;
  userInfo.emplace(NSLocalizedDescriptionKey, std::move(localizedDescription));
  return userInfo;
}

std::string describe(const UserInfoValue& value) {
  // The visitor prefers the exact handlers, then the one for lists; strings, numbers and booleans
  // fall through to the last.
  return std::visit(Overloaded{
                        [](const URL& url) { return url.absoluteString(); },
                        [](const AnyError& error) { return error->description(); },
                        []<class T>(const std::vector<T>& list) { return describeList(list); },
                        [](const auto& scalar) { return fmt::to_string(scalar); },
                    },
                    value);
}

}  // namespace quorvo::platform
