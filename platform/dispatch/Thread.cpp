#include "platform/dispatch/Thread.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/Error.h"

namespace quorvo::platform {

void runGuarded(Work work) noexcept {
  try {
    std::exchange(work, nullptr)();
  } catch (...) {
    std::fprintf(stderr, "Quorvo: a work item failed: %s\n", AnyError::current()->what());
  }
}

bool startThread(const char* name, Work body) {
  // A new thread inherits the mask. Faults stay deliverable, for the host's crash reporter.
  sigset_t blocked;
  sigset_t previous;
  sigfillset(&blocked);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&blocked, fault);
  pthread_sigmask(SIG_SETMASK, &blocked, &previous);
  bool started = true;
  try {
    std::thread([name, body = std::move(body)] mutable {
      pthread_setname_np(pthread_self(), name);
      runGuarded(std::move(body));
    }).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

}  // namespace quorvo::platform
