#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/base/Date.h"

namespace quorvo::bench {

/// What a row passes after the measurement's name.
using Arguments = std::span<const char* const>;

/// Takes one sample of a figure.
using Measurement = std::function<double(Arguments)>;

/// A benchmark program's `main`: takes the measurement that the first argument names, and prints its figure.
int runMeasurement(int argc, char** argv, const std::map<std::string, Measurement>& measurements);

/// Keeps the compiler from dropping the work that made a value.
template <class T>
void keep(const T& value) {
  asm volatile("" : : "r"(&value) : "memory");
}

template <class Body>
double secondsOf(Body&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return Seconds(std::chrono::steady_clock::now() - start).count();
}

/// The mean time of a call, over the first batch that lasts a tenth of a second. Smaller ones warm up.
template <class Body>
double secondsPerCall(Body body) {
  for (long calls = 1;; calls *= 2) {
    double seconds = secondsOf([&] {
      for (long call = 0; call < calls; ++call) body();
    });
    if (seconds >= 0.1) return seconds / static_cast<double>(calls);
  }
}

/// The process's memory now, in bytes.
double residentBytes();
/// The most it has been.
double peakResidentBytes();

}  // namespace quorvo::bench
