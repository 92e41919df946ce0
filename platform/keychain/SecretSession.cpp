#include "platform/keychain/SecretSession.h"

#include <condition_variable>
#include <mutex>

namespace quorvo::platform::detail {
namespace {

constexpr Seconds patience(2);
constexpr char servicePath[] = "/org/freedesktop/secrets";
constexpr std::string_view noObject = "/";

std::string qualified(std::string_view name) { return std::string("org.freedesktop.Secret.").append(name); }

}  // namespace

/// Carries the end of a prompt from the connection's thread to the waiting one.
class SecretSession::PromptAnswer {
 public:
  void give(OSStatus status) {
    std::lock_guard lock(mutex_);
    if (!status_) status_ = status;
    given_.notify_one();
  }

  OSStatus take() {
    std::unique_lock lock(mutex_);
    given_.wait(lock, [this] { return status_.has_value(); });
    return *std::exchange(status_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::condition_variable given_;
  std::optional<OSStatus> status_;
};

SecretSession::SecretSession(KeychainQuery query)
    : query_(std::move(query)),
      promptAnswer_(std::make_shared<PromptAnswer>()),
      bus_([answer = promptAnswer_] { answer->give(errSecNotAvailable); }) {
  // A busy GNOME Keyring may handle a client's first call before it knows the client, and crashes if that
  // call opens a session. So the first is a harmless one, whose answer only tells who the service is: the bus
  // takes it from the owner of the service's name alone, as the bus daemon tells.
  service_ = call(servicePath, "Service", "ReadAlias", {BusValue::string("default")}).sender;

  // Only the user's own processes reach the session bus, and any of them may ask for the secret itself.
  BusValues unencrypted{BusValue::string("plain"), BusValue::variant(BusValue::string(""))};
  session_ = call(servicePath, "Service", "OpenSession", std::move(unencrypted)).expect("vo")[1].asString();
}

std::vector<std::string> SecretSession::findItems() {
  if (auto items = search(); !items.empty()) return items;

  // Some services show nothing of a locked collection.
  auto collection = defaultCollection();
  if (!collection) return {};
  unlock({*collection});
  return search();
}

Data SecretSession::secretOf(const std::string& item) {
  BusMessage reply = call(item, "Item", "GetSecret", {BusValue::objectPath(session_)});
  return reply.expect("(oayays)")[0].elements()[2].asBytes();
}

void SecretSession::setSecret(const std::string& item, const Data& value) {
  call(item, "Item", "SetSecret", {secret(value)});
}

void SecretSession::createItem(const Data& value) {
  auto collection = defaultCollection();
  if (!collection) throw KeychainFailure{errSecNoSuchKeychain};
  BusValue properties = BusValue::dictionary({{qualified("Item.Label"), BusValue::string(query_.service)},
                                              {qualified("Item.Attributes"), attributes()}});
  // Replacing leaves one item, not two, when another process adds it at the same moment.
  BusValue replace = BusValue::boolean(true);
  complete(
      call(*collection, "Collection", "CreateItem", {properties, secret(value), replace}).expect("oo")[1]);
}

void SecretSession::deleteItem(const std::string& item) {
  complete(call(item, "Item", "Delete").expect("o")[0]);
}

BusMessage SecretSession::call(std::string path, std::string_view interface, std::string method,
                               BusValues arguments) {
  return bus_.callAndWait(
      {service_, std::move(path), qualified(interface), std::move(method), std::move(arguments)}, patience);
}

std::vector<std::string> SecretSession::search() {
  BusMessage reply = call(servicePath, "Service", "SearchItems", {attributes()});
  const BusValues& found = reply.expect("aoao");
  std::vector<std::string> items = found[0].asStrings();
  std::vector<std::string> locked = found[1].asStrings();
  if (!locked.empty()) unlock(locked);
  items.insert(items.end(), locked.begin(), locked.end());
  return items;
}

std::optional<std::string> SecretSession::defaultCollection() {
  std::string path =
      call(servicePath, "Service", "ReadAlias", {BusValue::string("default")}).expect("o")[0].asString();
  return path == noObject ? std::nullopt : std::optional(path);
}

void SecretSession::unlock(const std::vector<std::string>& objects) {
  BusValues paths;
  for (const std::string& object : objects) paths.push_back(BusValue::objectPath(object));
  complete(call(servicePath, "Service", "Unlock", {BusValue::array("o", std::move(paths))}).expect("aoo")[1]);
}

void SecretSession::complete(const BusValue& prompt) {
  const std::string& path = prompt.asString();
  if (path == noObject) return;
  if (!query_.mayPrompt) throw KeychainFailure{errSecInteractionNotAllowed};

  Subscription completion = bus_.subscribe(
      {.sender = service_, .path = path, .interface = qualified("Prompt"), .member = "Completed"},
      [answer = promptAnswer_](const BusMessage& signal) {
        if (signatureOf(signal.arguments) != "bv") return answer->give(errSecDecode);
        answer->give(signal.arguments[0].asBoolean() ? errSecUserCanceled : errSecSuccess);
      });
  Subscription departure =
      bus_.subscribe(BusMatch::ownerChanges(service_),
                     [answer = promptAnswer_](const BusMessage&) { answer->give(errSecNotAvailable); });
  BusValue noParentWindow = BusValue::string("");
  call(path, "Prompt", "Prompt", {noParentWindow});
  if (OSStatus status = promptAnswer_->take(); status != errSecSuccess) throw KeychainFailure{status};
}

BusValue SecretSession::attributes() const {
  return BusValue::stringDictionary({{"service", query_.service}, {"account", query_.account}});
}

BusValue SecretSession::secret(const Data& value) const {
  return BusValue::structure({BusValue::objectPath(session_), BusValue::bytes({}), BusValue::bytes(value),
                              BusValue::string("application/octet-stream")});
}

}  // namespace quorvo::platform::detail
