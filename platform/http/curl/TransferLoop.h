#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/http/URLSession.h"

namespace quorvo::platform {

class Transfer;

/// The real session: one thread that drives every transfer over libcurl's multi interface. The thread, and
/// libcurl with it, starts with the first transfer. There is one loop, and it is never destroyed.
class TransferLoop final : public URLSession {
 public:
  std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request,
                                               std::shared_ptr<URLSessionDataDelegate> delegate) override;

  /// Keeps the transfer until it is complete. Callable from any thread.
  void add(std::shared_ptr<Transfer> transfer);
  /// Makes the loop attend to its transfers soon. Callable from any thread.
  void wake();
  /// Like `wake`, and has the loop also end the cancelled transfers that wait for an exchange. Callable from
  /// any thread.
  void noteCancellation();

  /// Keeps the thread out of libcurl from the process's exit on, since OpenSSL's exit handler frees what a
  /// transfer uses. Handlers run newest first, so this protects against those registered before the call.
  static void haltAtExit();
  /// Never returns once the loop is halted. The thread calls it at every step, since one round over many new
  /// connections can take longer than an exit may wait.
  void parkIfHalted();

 private:
  void run();
  void startLibcurl();
  /// For when libcurl does not start. The next transfer tries again.
  void failArrivals();
  void admitArrivals();
  /// Gives the time until one of them is due.
  Seconds attendToTransfers();
  void concludeEndedExchanges();
  /// The allocator would keep the pages of a flood of transfers for the rest of the host's life.
  void trimAfterFlood();

  std::mutex arrivalsMutex_;
  std::vector<std::shared_ptr<Transfer>> arrivals_;
  bool hasThread_ = false;

  std::atomic<void*> multi_ = nullptr;
  std::atomic<bool> isHalted_ = false;
  /// Held by the thread except while it waits for the network.
  std::timed_mutex working_;
  /// Those that have arrived and have no exchange yet, in order.
  std::deque<std::shared_ptr<Transfer>> waiting_;
  std::atomic<bool> hasCancellations_ = false;
  std::vector<std::shared_ptr<Transfer>> transfers_;
  bool isFlooded_ = false;
};

}  // namespace quorvo::platform
