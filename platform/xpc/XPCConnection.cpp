#include "platform/xpc/XPCConnection.h"

#include <algorithm>

namespace quorvo::platform {
namespace {

std::string pathOf(std::string serviceName) {
  std::ranges::replace(serviceName, '.', '/');
  return "/" + serviceName;
}

std::int64_t codeOf(const BusError& cause) {
  if (cause.name() == BusError::serviceUnknown || cause.name() == BusError::disconnected)
    return NSXPCConnectionInvalid;
  return cause.name() == BusError::noReply ? NSXPCConnectionInterrupted : NSXPCConnectionReplyInvalid;
}

Error transportError(const BusError& cause) {
  UserInfo userInfo = {
      {NSLocalizedDescriptionKey, std::string("Couldn't communicate with a helper application.")},
      {NSDebugDescriptionErrorKey, cause.name() + ": " + cause.localizedDescription()}};
  // Only the size of the message is at fault, and no retry will help; or the system has no thread to give.
  // The caller is told so.
  if (cause.name() == BusError::limitsExceeded || cause.threadRefusal())
    userInfo.emplace(NSLocalizedFailureReasonErrorKey, cause.localizedDescription());
  return {NSCocoaErrorDomain, codeOf(cause), std::move(userInfo)};
}

}  // namespace

XPCConnection::XPCConnection(std::string serviceName)
    : serviceName_(std::move(serviceName)), path_(pathOf(serviceName_)) {}

void XPCConnection::setInterruptionHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  onInterruption_.swap(handler);
}

void XPCConnection::setInvalidationHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  onInvalidation_.swap(handler);
}

void XPCConnection::call(std::string method, Arguments arguments, ReplyHandler onReply,
                         ErrorHandler onError) {
  auto bus = busFor(onError);
  if (!bus) return;
  bus->call(callOf(std::move(method), std::move(arguments)),
            [weakSelf = weak_from_this(), onReply = std::move(onReply),
             onError = std::move(onError)](const BusReply& reply) mutable {
              if (!reply) return onError(noteFailure(weakSelf, reply.error()));
              if (auto self = weakSelf.lock()) self->noteServicePresent();
              try {
                onReply(XPCDictionary(reply->expect("a{sv}").front()));
              } catch (const BusError& wrongShape) {
                onError(transportError(wrongShape));
              }
            });
}

void XPCConnection::send(std::string method, Arguments arguments, ErrorHandler onError) {
  auto bus = busFor(onError);
  if (!bus) return;
  bus->send(callOf(std::move(method), std::move(arguments)),
            [weakSelf = weak_from_this(), onError = std::move(onError)](const BusError& cause) {
              onError(noteFailure(weakSelf, cause));
            });
}

void XPCConnection::invalidate() {
  std::unique_lock lock(mutex_);
  if (std::exchange(isInvalid_, true)) return;
  auto bus = std::move(bus_);
  auto onInvalidation = onInvalidation_;
  lock.unlock();
  if (onInvalidation) onInvalidation();
}

std::shared_ptr<BusConnection> XPCConnection::busFor(const ErrorHandler& onError) {
  try {
    std::lock_guard lock(mutex_);
    if (isInvalid_) throw BusError(BusError::disconnected, "The connection was invalidated.");
    if (!bus_) open();
    return bus_;
  } catch (const BusError& cause) {
    onError(noteFailure(weak_from_this(), cause));
    return nullptr;
  }
}

void XPCConnection::open() {
  bus_ = std::make_shared<BusConnection>([weakSelf = weak_from_this()] {
    if (auto self = weakSelf.lock()) self->invalidate();
  });
  auto onOwnerChange = [weakSelf = weak_from_this()](const BusMessage& change) {
    auto self = weakSelf.lock();
    if (!self) return;
    const std::string& oldOwner = change.expect("sss")[1].asString();
    oldOwner.empty() ? self->noteServicePresent() : self->noteServiceLeft();
  };
  bus_->subscribe(BusMatch::ownerChanges(serviceName_), onOwnerChange).detach();
}

BusCall XPCConnection::callOf(std::string method, Arguments arguments) const {
  BusCall call{serviceName_, path_, serviceName_, std::move(method)};
  call.arguments.push_back(BusValue::dictionary(std::move(arguments)));
  return call;
}

AnyError XPCConnection::noteFailure(const std::weak_ptr<XPCConnection>& connection, const BusError& cause) {
  if (auto self = connection.lock()) {
    if (codeOf(cause) == NSXPCConnectionInvalid) self->invalidate();
    if (codeOf(cause) == NSXPCConnectionInterrupted) self->noteServiceLeft();
  }
  return transportError(cause);
}

// One departure shows as a change of owner and as an error for each call that was out. It is told once.
void XPCConnection::noteServiceLeft() {
  std::unique_lock lock(mutex_);
  if (isInvalid_ || std::exchange(isInterrupted_, true)) return;
  auto onInterruption = onInterruption_;
  lock.unlock();
  if (onInterruption) onInterruption();
}

void XPCConnection::noteServicePresent() {
  std::lock_guard lock(mutex_);
  isInterrupted_ = false;
}

}  // namespace quorvo::platform
