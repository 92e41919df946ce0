#include "platform/bus/BusConnection.h"

#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/application/ExitHold.h"
#include "platform/bus/BusSocket.h"

namespace quorvo::platform {
namespace {

using detail::BusSocket;

/// After this many one-way messages, the next lull gives free memory back to the system.
constexpr std::size_t floodSize = 2000;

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
  struct Outgoing {
    BusCall call;
    ReplyHandler onReply;
    std::optional<ExitHold> oneWayHold;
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

  /// sd-bus gets one message at a time: its own queue takes quadratic time to empty.
  void writeBacklog() {
    while (socket_.isDrained()) {
      writingHold_.reset();
      if (!unconfirmed_.empty() && !isConfirming_) backlog_.push_front(confirmation());
      if (backlog_.empty()) return;
      write(std::move(backlog_.front()));
      backlog_.pop_front();
    }
  }

  void write(Outgoing outgoing) {
    try {
      std::uint64_t cookie = socket_.send(outgoing.call, !outgoing.oneWayHold);
      awaited_.emplace(cookie, std::move(outgoing.onReply));
      if (!outgoing.oneWayHold) return;
      unconfirmed_.push_back(cookie);
      writingHold_.emplace();
    } catch (const BusError& error) {
      complete(std::move(outgoing.onReply), std::unexpected(error));
    }
  }

  /// The bus works in order, so once it has answered this, the one-way messages before it will not bounce.
  Outgoing confirmation() {
    isConfirming_ = true;
    return {callToBus("GetId"),
            [this, cookies = std::exchange(unconfirmed_, {})](const BusReply&) { confirm(cookies); }};
  }

  void confirm(const std::vector<std::uint64_t>& cookies) {
    std::lock_guard lock(mutex_);
    isConfirming_ = false;
    for (std::uint64_t cookie : cookies)
      if (auto entry = awaited_.extract(cookie)) complete(std::move(entry.mapped()), BusMessage());

    // The allocator would keep the pages of a flood for the rest of the host's life.
    confirmedSinceTrim_ += cookies.size();
    if (confirmedSinceTrim_ < floodSize || !unconfirmed_.empty() || !backlog_.empty()) return;
    confirmedSinceTrim_ = 0;
    due_.emplace_back([] { malloc_trim(0); });
  }

  void receive(const BusSocket::Arrival& arrival, std::unique_lock<std::mutex>& lock) {
    sd_bus_message* message = arrival.message.get();
    switch (arrival.kind) {
      case BusSocket::Kind::none: return;
      case BusSocket::Kind::reply:
        if (auto entry = awaited_.extract(arrival.replyCookie))
          complete(std::move(entry.mapped()), decoded(message));
        return;
      case BusSocket::Kind::signal:
        if (BusReply signal = decoded(message)) announce(*signal);
        return;
      case BusSocket::Kind::call: return answer(message, lock);
    }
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
    for (auto& [cookie, onReply] : std::exchange(awaited_, {})) complete(std::move(onReply), disconnection());
    for (Outgoing& outgoing : std::exchange(backlog_, {}))
      complete(std::move(outgoing.onReply), disconnection());
  }

  std::mutex mutex_;
  BusSocket socket_;
  bool isOpen_ = true;
  std::deque<Outgoing> backlog_;
  std::optional<ExitHold> writingHold_;            ///< For a one-way message that is partly written.
  std::map<std::uint64_t, ReplyHandler> awaited_;  ///< By cookie.
  std::vector<std::uint64_t> unconfirmed_;         ///< One-way messages since the last confirmation.
  bool isConfirming_ = false;
  std::size_t confirmedSinceTrim_ = 0;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::shared_ptr<const BusObject> object_ = std::make_shared<BusObject>();
  std::vector<Work> due_;  ///< Handlers for the thread to run.
};

BusConnection::BusConnection(Work onDisconnect) : loop_(std::make_shared<Loop>()) {
  if (!startThread("quorvo-bus", [loop = loop_, onDisconnect = std::move(onDisconnect)] mutable {
        loop->run(std::move(onDisconnect));
      }))
    throw BusError(BusError::disconnected, "Cannot start a thread for the session bus.");
}

BusConnection::~BusConnection() { loop_->close(); }

bool BusConnection::isConnected() const { return loop_->isOpen(); }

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
