#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/dispatch/Job.h"

namespace quorvo::test {

/// Runs a task or coroutine lambda to its end, with the test's thread as the main thread.
using platform::runMainLoop;

/// Serves the main queue until a condition holds. False if it still does not after 20 seconds.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

/// The error of type `E` that a call throws. Any other ending fails the test.
template <class E, class Call>
E thrownBy(Call call) {
  try {
    call();
  } catch (const E& error) {
    return error;
  }
  throw std::logic_error("nothing was thrown");
}

/// The error of type `E` that a task ends with. Any other ending fails the test.
template <class E = platform::Error, class Body>
E failureOf(Body body) {
  return thrownBy<E>([&] { runMainLoop(std::move(body)); });
}

}  // namespace quorvo::test
