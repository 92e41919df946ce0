/*
 * Picks simdjson's routines for the processor once per process: the first call to kernel() tries
 * the candidates in turn, and later calls return the same reference.
 */
#include "platform/json/Kernel.h"

#include <simdjson.h>

#include "platform/base/Immortal.h"

namespace quorvo::platform::json {
namespace {

/// The first of these that the processor can run, or else the last.
template <class Fastest, class... Slower>
const simdjson::implementation& firstSupported() {
  // The last candidate is returned unasked, which also ends the recursion.
  if constexpr (sizeof...(Slower) > 0)
    if (!Fastest().supported_by_runtime_system()) return firstSupported<Slower...>();
  return immortal<Fastest>();
}

}  // namespace

const simdjson::implementation& kernel() {
  // Order is preference: an earlier supported entry hides those after it.
  static const auto& kernel = firstSupported<
#ifdef SIMDJSON_ICELAKE_IMPLEMENTATION_H
      simdjson::icelake::implementation,
#endif
#ifdef SIMDJSON_HASWELL_IMPLEMENTATION_H
      simdjson::haswell::implementation,
#endif
#ifdef SIMDJSON_WESTMERE_IMPLEMENTATION_H
      simdjson::westmere::implementation,
#endif
      simdjson::builtin::implementation>();
  return kernel;
}

}  // namespace quorvo::platform::json
