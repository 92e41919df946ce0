#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bus/BusConnection.h"
#include "platform/keychain/KeychainStore.h"

namespace quorvo::platform::detail {

/// A refusal that already has its status.
struct KeychainFailure {
  OSStatus status;
};

/// One conversation with the Secret Service about one item, on a connection of its own: a service or a bus
/// that has restarted since the last one needs no care. For one thread, which every call blocks.
/// A failure throws `BusError` or `KeychainFailure`.
class SecretSession {
 public:
  explicit SecretSession(KeychainQuery query);

  /// The paths of the items that match, unlocked. Never empty merely because the keyring is locked.
  std::vector<std::string> findItems();

  Data secretOf(const std::string& item);
  void setSecret(const std::string& item, const Data& value);
  /// In the default collection.
  void createItem(const Data& value);
  void deleteItem(const std::string& item);

 private:
  class PromptAnswer;

  BusMessage call(std::string path, std::string_view interface, std::string method, BusValues arguments = {});
  std::vector<std::string> search();
  std::optional<std::string> defaultCollection();
  void unlock(const std::vector<std::string>& objects);
  /// Returns when the user has agreed; at once for the path that stands for no prompt.
  void complete(const BusValue& prompt);

  BusValue attributes() const;
  BusValue secret(const Data& value) const;

  const KeychainQuery query_;
  const std::shared_ptr<PromptAnswer> promptAnswer_;
  BusConnection bus_;
  /// After the first answer, the unique name of the connection that owns the service's name. Later answers,
  /// the ends of prompts and its departure count from that connection alone.
  std::string service_ = "org.freedesktop.secrets";
  std::string session_;
};

}  // namespace quorvo::platform::detail
