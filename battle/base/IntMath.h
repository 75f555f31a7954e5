#pragma once
// The battle's one helper for integer division and modulo, and its one absolute value.
// Battle arithmetic is two's-complement with wrap (the battle library builds with -fwrapv),
// divisions truncate towards zero, and a division or modulo by 0 gives 0. The one case that
// wrapping does not cover, the minimum value divided by -1, wraps back to the minimum value
// instead of trapping.
#include <concepts>
#include <type_traits>

namespace Game {

template <std::signed_integral T>
constexpr T IntDiv(T a, T b) {
  if (b == 0) return 0;
  if (b == -1) return T(std::make_unsigned_t<T>(0) - std::make_unsigned_t<T>(a));
  return a / b;
}

template <std::signed_integral T>
constexpr T IntMod(T a, T b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// |v|; the minimum value wraps back to itself, as its negation does under -fwrapv.
template <std::signed_integral T>
constexpr T Abs(T v) {
  return v < 0 ? T(std::make_unsigned_t<T>(0) - std::make_unsigned_t<T>(v)) : v;
}

}  // namespace Game
