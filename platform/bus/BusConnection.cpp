#include "platform/bus/BusConnection.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

#include "platform/application/ExitHold.h"
#include "platform/base/Limits.h"
#include "platform/bus/BusSocket.h"

namespace quorvo::platform {
namespace {

using detail::BusSocket;

/// After this many one-way messages, the next lull gives free memory back to the system.
constexpr std::size_t floodSize = 2000;

std::atomic<std::uint64_t> strayReplyCount = 0;

/// A name that connections take and pass on, unlike a unique name or the daemon's own.
bool isWellKnown(std::string_view name) {
  return !name.empty() && !name.starts_with(':') && name != busDaemonName;
}

/// Those whose reply to a call counts, besides the bus daemon's errors. For a unique name or the daemon, the
/// callee. For a well-known name, whom the daemon gave the call to: the owner known when it left, or one that
/// the daemon announces before it has handled what was sent after the call, since that change may have been
/// on its way; or, if the name had no owner then, the first to take it, to whom the daemon passes the call.
class Repliers {
 public:
  Repliers() = default;
  explicit Repliers(std::string known) : known_(std::move(known)) {}

  bool include(std::string_view sender) const {
    return !sender.empty() && (sender == known_ || std::ranges::find(announced_, sender) != announced_.end());
  }

  /// An owner that the daemon announces while the call waits.
  void add(const std::string& owner) {
    if (isSettled_ && !awaitsFirstOwner_) return;
    awaitsFirstOwner_ = false;
    if (include(owner) || announced_.size() + 1 >= mostOwnersAnsweringACall) return;
    if (known_.empty())
      known_ = owner;
    else
      announced_.push_back(owner);
  }

  /// The daemon has handled what was sent after the call, when the name had this owner, if any.
  void settle(const std::string& owner) {
    isSettled_ = true;
    awaitsFirstOwner_ = owner.empty();
  }

 private:
  std::string known_;
  std::vector<std::string> announced_;
  bool isSettled_ = false;
  bool awaitsFirstOwner_ = false;
};

std::unexpected<BusError> disconnection() {
  return std::unexpected(BusError(BusError::disconnected, "The connection to the session bus is closed."));
}

BusReply decoded(sd_bus_message* message) {
  try {
    return detail::decode(message);
  } catch (const BusError& error) {
    return std::unexpected(error);
  }
}

std::expected<BusValues, BusError> answerOf(const BusObject& object, const BusReply& call) {
  if (!call) return std::unexpected(call.error());
  try {
    return object.answer(*call);
  } catch (const BusError& error) {
    return std::unexpected(error);
  } catch (...) {
    return std::unexpected(BusError(BusError::failed, AnyError::current()->localizedDescription()));
  }
}

}  // namespace

/// What the connection shares with its thread. Senders write to the socket themselves while it takes their
/// messages; the thread reads, and writes the backlog. No handler runs, or is released, under the lock.
class BusConnection::Loop {
 public:
  /// A well-known name that this connection has called, and its owner as the bus daemon last told it.
  struct CalledName {
    std::string owner;  ///< Empty while it has none, or until the daemon has said.
  };

  struct Outgoing {
    BusCall call;
    ReplyHandler onReply;
    std::optional<ExitHold> oneWayHold;
    /// Of the question to the daemon who owns a name.
    CalledName* learnsOwnerOf = nullptr;
  };

  struct Listener {
    BusMatch match;
    SignalHandler onSignal;
  };

  void run(Work onDisconnect) {
    std::unique_lock lock(mutex_);
    bool isLost = false;
    try {
      while (isOpen_) turn(lock);
    } catch (...) {
      isLost = true;
    }
    if (!lock) lock.lock();
    if (isLost && onDisconnect) due_.push_back(std::move(onDisconnect));
    shutDown();
    runDue(lock);
  }

  void close() {
    std::lock_guard lock(mutex_);
    isOpen_ = false;
    socket_.wake();
  }

  bool isOpen() {
    std::lock_guard lock(mutex_);
    return isOpen_;
  }

  void post(Outgoing outgoing) {
    std::unique_lock lock(mutex_);
    if (!isOpen_) {
      lock.unlock();
      return outgoing.onReply(disconnection());
    }
    backlog_.push_back(std::move(outgoing));
    // The thread is already waiting for the socket to take more.
    if (backlog_.size() > 1) return;
    writeBacklog();
    if (!socket_.isDrained() || !due_.empty()) socket_.wake();
  }

  void add(std::shared_ptr<Listener> listener) {
    std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
  }

  void remove(const std::shared_ptr<Listener>& listener) {
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
  }

  void serve(std::shared_ptr<const BusObject> object) {
    std::lock_guard lock(mutex_);
    object_.swap(object);
  }

 private:
  void turn(std::unique_lock<std::mutex>& lock) {
    std::optional<BusSocket::Arrival> arrival = socket_.step();
    if (arrival) receive(*arrival, lock);
    writeBacklog();
    if (!due_.empty()) return runDue(lock);
    if (arrival) return;
    BusSocket::Interest interest = socket_.interest();
    lock.unlock();
    socket_.sleep(interest);
    lock.lock();
  }

  void runDue(std::unique_lock<std::mutex>& lock) {
    std::vector<Work> due = std::exchange(due_, {});
    lock.unlock();
    for (Work& work : due) runGuarded(std::move(work));
    lock.lock();
  }

  void complete(ReplyHandler onReply, BusReply reply) {
    due_.emplace_back(
        [onReply = std::move(onReply), reply = std::move(reply)] mutable { onReply(std::move(reply)); });
  }

  /// A call that is out, and whom its reply may come from.
  struct Awaited {
    ReplyHandler onReply;
    Repliers repliers;
    /// The well-known name called, whose owners that the daemon announces may have been given the call.
    const CalledName* name = nullptr;
    CalledName* learnsOwnerOf = nullptr;
  };

  /// sd-bus gets one message at a time: its own queue takes quadratic time to empty.
  void writeBacklog() {
    while (socket_.isDrained()) {
      writingHold_.reset();
      if (!unconfirmed_.empty() && !isConfirming_) backlog_.push_front(confirmation());
      if (backlog_.empty()) return;
      if (const Outgoing& next = backlog_.front(); !next.oneWayHold && isWellKnown(next.call.destination))
        follow(next.call.destination);
      write(std::move(backlog_.front()));
      backlog_.pop_front();
    }
  }

  /// Before the first call to a name, asks the daemon to tell each change of its owner, and who owns it now.
  /// Neither is waited for: the daemon handles a connection's messages in order, so it has told the owner
  /// before any answer to the call can arrive, and it tells a new owner before that one can answer.
  void follow(const std::string& name) {
    auto [entry, isNew] = calledNames_.try_emplace(name);
    if (!isNew) return;
    auto ignored = [](const BusReply&) {};
    const std::string& key = entry->first;
    backlog_.push_front(
        {callToBus("GetNameOwner", {BusValue::string(key)}), ignored, std::nullopt, &entry->second});
    backlog_.push_front(
        {callToBus("AddMatch", {BusValue::string(BusMatch::ownerChanges(key).rule())}), ignored});
  }

  void write(Outgoing outgoing) {
    try {
      bool isOneWay = outgoing.oneWayHold.has_value();
      std::uint64_t cookie = socket_.send(outgoing.call, !isOneWay);
      Awaited awaited{.onReply = std::move(outgoing.onReply), .learnsOwnerOf = outgoing.learnsOwnerOf};
      // A one-way message hears only from the daemon, which tells if it bounced.
      if (!isOneWay) expectReply(awaited, outgoing.call.destination);
      if (isOneWay || awaited.name) unconfirmed_.push_back(cookie);
      awaited_.emplace(cookie, std::move(awaited));
      if (isOneWay) writingHold_.emplace();
    } catch (const BusError& error) {
      complete(std::move(outgoing.onReply), std::unexpected(error));
    }
  }

  void expectReply(Awaited& awaited, const std::string& destination) {
    if (!isWellKnown(destination)) {
      awaited.repliers = Repliers(destination);
      return;
    }
    const CalledName& name = calledNames_.find(destination)->second;
    awaited.name = &name;
    awaited.repliers = Repliers(name.owner);
  }

  /// The bus works in order, so once it has answered this, the one-way messages before it will not bounce,
  /// and the calls to well-known names before it have gone to whoever owned the name by then. It costs a
  /// message to the daemon, which nothing waits for.
  Outgoing confirmation() {
    isConfirming_ = true;
    return {callToBus("GetId"),
            [this, cookies = std::exchange(unconfirmed_, {})](const BusReply&) { confirm(cookies); }};
  }

  void confirm(const std::vector<std::uint64_t>& cookies) {
    std::lock_guard lock(mutex_);
    isConfirming_ = false;
    for (std::uint64_t cookie : cookies) {
      auto entry = awaited_.find(cookie);
      if (entry == awaited_.end()) continue;
      if (const CalledName* name = entry->second.name) {
        entry->second.repliers.settle(name->owner);
        continue;
      }
      complete(std::move(entry->second.onReply), BusMessage());
      awaited_.erase(entry);
      ++confirmedSinceTrim_;
    }

    // The allocator would keep the pages of a flood for the rest of the host's life.
    if (confirmedSinceTrim_ < floodSize || !unconfirmed_.empty() || !backlog_.empty()) return;
    confirmedSinceTrim_ = 0;
    due_.emplace_back([] { malloc_trim(0); });
  }

  void receive(const BusSocket::Arrival& arrival, std::unique_lock<std::mutex>& lock) {
    sd_bus_message* message = arrival.message.get();
    switch (arrival.kind) {
      case BusSocket::Kind::none: return;
      case BusSocket::Kind::reply: return take(arrival);
      case BusSocket::Kind::signal:
        if (BusReply signal = decoded(message)) {
          noteOwnerChange(*signal);
          announce(*signal);
        }
        return;
      case BusSocket::Kind::call: return answer(message, lock);
    }
  }

  /// Any connection on the bus may send a reply with any cookie: one from another than the callee is dropped,
  /// and the call waits on for the callee's. The daemon's errors count for every call.
  void take(const BusSocket::Arrival& arrival) {
    auto entry = awaited_.find(arrival.replyCookie);
    if (entry == awaited_.end()) return;
    if (!entry->second.repliers.include(arrival.sender) &&
        !(arrival.isError && arrival.sender == busDaemonName)) {
      strayReplyCount.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    Awaited awaited = std::move(entry->second);
    awaited_.erase(entry);
    BusReply reply = decoded(arrival.message.get());
    if (!awaited.learnsOwnerOf) return complete(std::move(awaited.onReply), std::move(reply));
    // The daemon answers that a name has no owner with an error.
    bool hasOwner = reply && signatureOf(reply->arguments) == "s";
    learnOwner(*awaited.learnsOwnerOf, hasOwner ? reply->arguments[0].asString() : "");
  }

  void noteOwnerChange(const BusMessage& signal) {
    if (!BusMatch::ownerChanges("").matches(signal) || signatureOf(signal.arguments) != "sss") return;
    auto entry = calledNames_.find(signal.arguments[0].asString());
    if (entry != calledNames_.end()) learnOwner(entry->second, signal.arguments[2].asString());
  }

  void learnOwner(CalledName& name, const std::string& owner) {
    name.owner = owner;
    if (owner.empty()) return;
    for (auto& [cookie, awaited] : awaited_)
      if (awaited.name == &name) awaited.repliers.add(owner);
  }

  void announce(const BusMessage& signal) {
    for (const auto& listener : listeners_)
      if (listener->match.matches(signal))
        due_.emplace_back([listener, signal] { listener->onSignal(signal); });
  }

  void answer(sd_bus_message* message, std::unique_lock<std::mutex>& lock) {
    BusReply call = decoded(message);
    std::shared_ptr<const BusObject> object = object_;
    lock.unlock();
    auto answer = answerOf(*std::exchange(object, nullptr), call);
    lock.lock();
    socket_.answer(message, answer);
  }

  void shutDown() {
    isOpen_ = false;
    socket_.close();
    writingHold_.reset();
    for (auto& [cookie, awaited] : std::exchange(awaited_, {}))
      complete(std::move(awaited.onReply), disconnection());
    for (Outgoing& outgoing : std::exchange(backlog_, {}))
      complete(std::move(outgoing.onReply), disconnection());
  }

  std::mutex mutex_;
  BusSocket socket_;
  bool isOpen_ = true;
  std::deque<Outgoing> backlog_;
  std::optional<ExitHold> writingHold_;       ///< For a one-way message that is partly written.
  std::map<std::uint64_t, Awaited> awaited_;  ///< By cookie.
  std::map<std::string, CalledName, std::less<>> calledNames_;  ///< For the life of the connection.
  /// One-way messages, and calls to well-known names, since the last confirmation.
  std::vector<std::uint64_t> unconfirmed_;
  bool isConfirming_ = false;
  std::size_t confirmedSinceTrim_ = 0;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::shared_ptr<const BusObject> object_ = std::make_shared<BusObject>();
  std::vector<Work> due_;  ///< Handlers for the thread to run.
};

BusError BusError::refusedThread(const Error& refusal) {
  BusError error(disconnected,
                 fmt::format("Cannot start a thread for the session bus. {}.",
                             std::generic_category().message(static_cast<int>(refusal.errorCode()))));
  UserInfo userInfo = error.errorUserInfo();
  userInfo.emplace(NSUnderlyingErrorKey, AnyError(refusal));
  error.setUserInfo(std::move(userInfo));
  return error;
}

BusConnection::BusConnection(Work onDisconnect) : loop_(std::make_shared<Loop>()) {
  auto refusal = startThread("quorvo-bus", [loop = loop_, onDisconnect = std::move(onDisconnect)] mutable {
    loop->run(std::move(onDisconnect));
  });
  if (refusal) throw BusError::refusedThread(*refusal);
}

BusConnection::~BusConnection() { loop_->close(); }

bool BusConnection::isConnected() const { return loop_->isOpen(); }

std::uint64_t BusConnection::strayReplies() { return strayReplyCount.load(std::memory_order_relaxed); }

void BusConnection::call(BusCall call, ReplyHandler onReply) {
  loop_->post({std::move(call), std::move(onReply)});
}

BusMessage BusConnection::callAndWait(BusCall call, Seconds limit) {
  struct Wait {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<BusReply> reply;
  };
  auto wait = std::make_shared<Wait>();
  std::string destination = call.destination;
  this->call(std::move(call), [wait](BusReply reply) {
    std::lock_guard lock(wait->mutex);
    wait->reply = std::move(reply);
    wait->answered.notify_one();
  });

  std::unique_lock lock(wait->mutex);
  if (!wait->answered.wait_for(lock, limit, [&wait] { return wait->reply.has_value(); }))
    throw BusError(BusError::timeout, destination + " did not answer on the session bus in time.");
  if (!*wait->reply) throw BusError(wait->reply->error());
  return std::move(**wait->reply);
}

void BusConnection::send(BusCall call, std::move_only_function<void(BusError)> onBounce) {
  auto onReply = [onBounce = std::move(onBounce)](const BusReply& reply) mutable {
    if (!reply) onBounce(reply.error());
  };
  loop_->post({std::move(call), std::move(onReply), ExitHold()});
}

Subscription BusConnection::subscribe(BusMatch match, SignalHandler onSignal) {
  BusValues rule = {BusValue::string(match.rule())};
  auto listener = std::make_shared<Loop::Listener>(std::move(match), std::move(onSignal));
  loop_->add(listener);
  call(callToBus("AddMatch", rule), [](const BusReply&) {});
  return Subscription([weakLoop = std::weak_ptr(loop_), listener, rule] {
    auto loop = weakLoop.lock();
    if (!loop) return;
    loop->remove(listener);
    loop->post({callToBus("RemoveMatch", rule), [](const BusReply&) {}});
  });
}

void BusConnection::serve(BusObject object) { loop_->serve(std::make_shared<BusObject>(std::move(object))); }

void BusConnection::requestName(std::string name, Seconds limit) {
  constexpr std::uint32_t queueIfTaken = 0;
  callAndWait(callToBus("RequestName", {BusValue::string(std::move(name)), BusValue::uint32(queueIfTaken)}),
              limit);
}

}  // namespace quorvo::platform
