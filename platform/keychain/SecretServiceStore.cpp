/*
 * Implements the keychain operations on top of SecretSession. Each operation passes withItems a
 * body, which gets a new session and the items already found and unlocked, and answers with a
 * status. Failures arrive as exceptions and leave as statuses, so no operation shares state with
 * another.
 */
#include "platform/base/Immortal.h"
#include "platform/base/Text.h"
#include "platform/keychain/KeychainStore.h"
#include "platform/keychain/SecretSession.h"

namespace quorvo::platform {
namespace {

using detail::SecretSession;
using Items = std::vector<std::string>;

// A locked item gets the same status as a prompt that the query forbids, so callers handle both
// alike.
constexpr std::pair<std::string_view, OSStatus> statusByErrorName[] = {
    {BusError::timeout, errSecIO},
    {BusError::noReply, errSecIO},
    {BusError::invalidArgs, errSecDecode},
    {"org.freedesktop.DBus.Error.AccessDenied", errSecAuthFailed},
    {"org.freedesktop.Secret.Error.IsLocked", errSecInteractionNotAllowed},
    {"org.freedesktop.Secret.Error.NoSuchObject", errSecItemNotFound},
};

OSStatus statusOf(const BusError& error) {
  for (auto [name, status] : statusByErrorName)
    if (name == error.name()) return status;
  // An error name missing from the table counts as the service being unavailable.
  return errSecNotAvailable;
}

// Service and account travel as D-Bus strings, which must be valid UTF-8 without null characters.
bool isName(std::string_view text) { return isValidUTF8(text) && !text.contains('\0'); }

/// Gives `body` a session and the items that match, and turns whatever fails into a status.
template <class Body>
OSStatus withItems(const KeychainQuery& query, Body body) {
  if (!isName(query.service) || !isName(query.account)) return errSecParam;
  try {
    // Connecting and searching can both throw, so they stay inside the try.
    SecretSession session(query);
    return body(session, session.findItems());
  } catch (const detail::KeychainFailure& failure) {
    // KeychainFailure has no base class, so the std::exception handler below would miss it.
    return failure.status;
  } catch (const BusError& error) {
    return statusOf(error);
  } catch (const std::exception&) {
    return errSecNotAvailable;
  }
}

class SecretServiceStore final : public KeychainStore {
 public:
  std::expected<std::optional<Data>, OSStatus> copyMatching(const KeychainQuery& query) override {
    Data value;
    OSStatus status = withItems(query, [&value](SecretSession& session, const Items& items) {
      if (items.empty()) return errSecItemNotFound;
      // If several items match, the first one found is read, whereas update and remove act on all
      // of them.
      value = session.secretOf(items.front());
      return errSecSuccess;
    });
    if (status != errSecSuccess) return std::unexpected(status);
    // On success the optional is always filled, even for an empty secret; a missing item is an
    // error instead.
    return value;
  }

  OSStatus add(const KeychainQuery& query, const Data& value) override {
    return withItems(query, [&value](SecretSession& session, const Items& items) {
      if (!items.empty()) return errSecDuplicateItem;
      session.createItem(value);
      return errSecSuccess;
    });
  }

  OSStatus update(const KeychainQuery& query, const Data& value) override {
    return withItems(query, [&value](SecretSession& session, const Items& items) {
      // A failure partway throws out of the loop: items already written keep the new value, and
      // the caller gets the failure's status.
      for (const std::string& item : items) session.setSecret(item, value);
      return items.empty() ? errSecItemNotFound : errSecSuccess;
    });
  }

  OSStatus remove(const KeychainQuery& query) override {
    return withItems(query, [](SecretSession& session, const Items& items) {
      for (const std::string& item : items) session.deleteItem(item);
      return items.empty() ? errSecItemNotFound : errSecSuccess;
    });
  }
};

}  // namespace

KeychainStore& KeychainStore::system() {
  static auto& store = immortal<SecretServiceStore>();
  return store;
}

}  // namespace quorvo::platform
