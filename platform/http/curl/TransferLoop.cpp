#include "platform/http/curl/TransferLoop.h"

#include <curl/curl.h>
#include <malloc.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <thread>
#include <utility>

#include "platform/application/Application.h"
#include "platform/base/Immortal.h"
#include "platform/dispatch/Clock.h"
#include "platform/http/curl/Transfer.h"

namespace quorvo::platform {
namespace {

using namespace std::chrono_literals;

/// The descriptors are the host's, so a burst of requests waits for connections instead of taking them all.
constexpr long mostConnectionsToAHost = 128;
/// An exchange costs libcurl kilobytes even while it waits for a connection, so the rest of a flood waits
/// without one.
constexpr std::size_t mostExchanges = 2 * mostConnectionsToAHost;

/// A step takes milliseconds. An exit that gives up on one may crash, so only a stuck thread should reach
/// this.
constexpr auto longestStep = 5s;

int pollMilliseconds(Seconds span) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(std::min<Seconds>(span, 24h)).count());
}

}  // namespace

const std::shared_ptr<URLSession>& URLSession::shared() {
  static auto& session = []() -> auto& {
    auto& session = immortal<std::shared_ptr<URLSession>>(std::make_shared<TransferLoop>());
    TransferLoop::haltAtExit();
    return session;
  }();
  return session;
}

std::shared_ptr<URLSessionDataTask> TransferLoop::dataTask(URLRequest request,
                                                           std::shared_ptr<URLSessionDataDelegate> delegate) {
  return std::make_shared<Transfer>(*this, std::move(request), std::move(delegate));
}

void TransferLoop::add(std::shared_ptr<Transfer> transfer) {
  std::unique_lock lock(arrivalsMutex_);
  std::optional<Error> refusal;
  if (!hasThread_) refusal = startThread("quorvo-http", [this] { run(); });
  hasThread_ = !refusal;
  if (refusal) {
    lock.unlock();
    return DispatchQueue::global()->async(
        [transfer, error = URLError::refusedThread(*refusal)] { transfer->complete(error); });
  }
  arrivals_.push_back(std::move(transfer));
  bool isFirst = arrivals_.size() == 1;
  lock.unlock();
  if (isFirst) wake();
}

void TransferLoop::noteCancellation() {
  hasCancellations_ = true;
  wake();
}

void TransferLoop::wake() {
  if (CURLM* multi = multi_) curl_multi_wakeup(multi);
}

void TransferLoop::haltAtExit() {
  std::atexit([] {
    // The grace at exit may belong to an older handler, and its requests need the loop.
    Application::terminate();
    auto& loop = static_cast<TransferLoop&>(*shared());
    if (!loop.isHalted_.exchange(true) && loop.working_.try_lock_for(longestStep)) loop.working_.unlock();
  });
}

void TransferLoop::parkIfHalted() {
  if (!isHalted_) return;
  working_.unlock();
  // A thread's end runs OpenSSL's clean-up for that thread, which must not meet the one for the process.
  while (true) std::this_thread::sleep_for(24h);
}

void TransferLoop::run() {
  std::unique_lock lock(working_);
  parkIfHalted();
  startLibcurl();
  while (multi_) {
    parkIfHalted();
    admitArrivals();
    int running = 0;
    curl_multi_perform(multi_, &running);
    concludeEndedExchanges();
    Seconds untilDue = attendToTransfers();
    if (!waiting_.empty() && transfers_.size() < mostExchanges) untilDue = Seconds::zero();
    trimAfterFlood();

    lock.unlock();
    curl_multi_poll(multi_, nullptr, 0, pollMilliseconds(untilDue), nullptr);
    lock.lock();
  }
  parkIfHalted();
  lock.unlock();
  failArrivals();
}

void TransferLoop::failArrivals() {
  std::unique_lock lock(arrivalsMutex_);
  hasThread_ = false;
  auto failed = std::exchange(arrivals_, {});
  lock.unlock();
  for (auto& transfer : failed) transfer->complete(URLError(URLError::Code::unknown));
}

void TransferLoop::startLibcurl() {
  // If the host has not started OpenSSL, it gets no exit handler at all; if it has, ours must be the newer.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  haltAtExit();
  CURLM* multi = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? curl_multi_init() : nullptr;
  if (!multi) return;
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, mostConnectionsToAHost);
  curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, mostConnectionsToAHost);
  multi_ = multi;
}

void TransferLoop::admitArrivals() {
  std::unique_lock lock(arrivalsMutex_);
  std::ranges::move(std::exchange(arrivals_, {}), std::back_inserter(waiting_));
  lock.unlock();
  if (hasCancellations_.exchange(false))
    std::erase_if(waiting_, [](const auto& transfer) { return transfer->completeIfCancelled(); });
  while (!waiting_.empty() && transfers_.size() < mostExchanges) {
    auto transfer = std::move(waiting_.front());
    waiting_.pop_front();
    transfer->attend(multi_, std::chrono::steady_clock::now());
    if (!transfer->isComplete()) transfers_.push_back(std::move(transfer));
  }
}

Seconds TransferLoop::attendToTransfers() {
  auto now = std::chrono::steady_clock::now();
  Seconds untilDue = Seconds::max();
  for (auto& transfer : transfers_)
    if (!transfer->isComplete()) untilDue = std::min(untilDue, transfer->attend(multi_, now));
  std::erase_if(transfers_, [](const auto& transfer) { return transfer->isComplete(); });
  return untilDue;
}

void TransferLoop::concludeEndedExchanges() {
  int remaining = 0;
  while (const CURLMsg* ended = curl_multi_info_read(multi_, &remaining)) {
    auto owner =
        std::ranges::find_if(transfers_, [&](auto& transfer) { return transfer->owns(ended->easy_handle); });
    if (owner != transfers_.end()) (*owner)->conclude(ended->data.result);
  }
}

void TransferLoop::trimAfterFlood() {
  constexpr std::size_t floodSize = 500;
  std::size_t count = transfers_.size() + waiting_.size();
  if (count >= floodSize) isFlooded_ = true;
  if (!isFlooded_ || count > floodSize / 10) return;
  isFlooded_ = false;
  // By then their callers have let go of the answers too.
  Clock::system()->after(1s, DispatchQueue::global(), [] { malloc_trim(0); }).detach();
}

}  // namespace quorvo::platform
