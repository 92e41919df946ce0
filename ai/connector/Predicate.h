#pragma once

#include <functional>

namespace quorvo {

/// A yes-or-no test that combines with `!`, `||` and `&&`.
/// The right test runs only if the left leaves the answer open.
template <class T>
struct Predicate {
  std::function<bool(const T&)> test;

  bool operator()(const T& value) const { return test(value); }

  friend Predicate operator!(Predicate operand) {
    return {[operand = std::move(operand)](const T& value) { return !operand(value); }};
  }

  friend Predicate operator||(Predicate left, Predicate right) {
    return {[left = std::move(left), right = std::move(right)](const T& value) {
      return left(value) || right(value);
    }};
  }

  friend Predicate operator&&(Predicate left, Predicate right) {
    return !(!std::move(left) || !std::move(right));
  }
};

}  // namespace quorvo
