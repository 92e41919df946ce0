#include "platform/dispatch/Thread.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/Immortal.h"
#include "platform/dispatch/DispatchQueue.h"

namespace quorvo::platform {
namespace {

/// The names of the threads that the system has refused, and who is told of each name's first refusal.
class Refusals {
 public:
  static Refusals& shared() {
    static auto& refusals = immortal<Refusals>();
    return refusals;
  }

  void setReport(std::move_only_function<void(const Error&)> report) {
    std::lock_guard lock(mutex_);
    report_ = std::make_shared<decltype(report)>(std::move(report));
  }

  void note(const char* name, const Error& refusal) {
    std::unique_lock lock(mutex_);
    if (!names_.emplace(name).second || !report_) return;
    auto report = report_;
    lock.unlock();
    DispatchQueue::main()->async([report, refusal] { (*report)(refusal); });
  }

 private:
  std::mutex mutex_;
  std::set<std::string, std::less<>> names_;
  std::shared_ptr<std::move_only_function<void(const Error&)>> report_;
};

}  // namespace

void runGuarded(Work work) noexcept {
  try {
    std::exchange(work, nullptr)();
  } catch (...) {
    std::fprintf(stderr, "Quorvo: a work item failed: %s\n", AnyError::current()->what());
  }
}

std::optional<Error> startThread(const char* name, Work body) {
  // A new thread inherits the mask. Faults stay deliverable, for the host's crash reporter.
  sigset_t blocked;
  sigset_t previous;
  sigfillset(&blocked);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&blocked, fault);
  pthread_sigmask(SIG_SETMASK, &blocked, &previous);
  int failure = 0;
  try {
    std::thread([name, body = std::move(body)] mutable {
      pthread_setname_np(pthread_self(), name);
      runGuarded(std::move(body));
    }).detach();
  } catch (const std::system_error& error) {
    failure = error.code().value();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (failure == 0) return std::nullopt;
  // Made with the host's mask back, whatever making it throws.
  Error refusal = Error::posix(failure, std::string("Cannot start the thread ") + name);
  Refusals::shared().note(name, refusal);
  return refusal;
}

void reportThreadRefusals(std::move_only_function<void(const Error&)> report) {
  Refusals::shared().setReport(std::move(report));
}

}  // namespace quorvo::platform
