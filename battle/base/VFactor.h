/*
 * Carries a value through arithmetic and comparison by cross-multiplying, and divides only when
 * integer() or roundInt() asks for a whole number. Because terms are not reduced, they grow with
 * each fraction operation, so long chains use up the 64-bit range. A denominator may turn
 * negative, and the ordering operators allow for that.
 */
#pragma once
// An integer fraction nom/den of two signed 64-bit integers, used for angles (radians) and ratios.
// It is never reduced: every operation multiplies numerators and denominators as written, with
// 64-bit wrap.
#include "battle/base/IntMath.h"

#include <cstdint>

namespace Game {

struct VFactor {
  std::int64_t nom = 0;
  std::int64_t den = 1;

  constexpr VFactor() = default;
  constexpr VFactor(std::int64_t n, std::int64_t d) : nom(n), den(d) {}

  static const VFactor zero;
  static const VFactor one;
  static const VFactor pi;
  static const VFactor rotateToAngle;  // radians per degree
  static const VFactor twoPi;

  std::int64_t roundInt() const;  // rounded half away from zero (GameMath::Divide)
  // Truncates, unlike roundInt(): -7/2 gives -3 here and -4 there.
  constexpr std::int64_t integer() const { return IntDiv(nom, den); }
  constexpr bool Equals(const VFactor& other) const { return *this == other; }

  // 1/2 + 1/2 gives 4/4, which equals one by value though its fields differ.
  friend constexpr VFactor operator+(VFactor a, VFactor b) { return {a.nom * b.den + b.nom * a.den, a.den * b.den}; }
  friend constexpr VFactor operator-(VFactor a, VFactor b) { return {a.nom * b.den - b.nom * a.den, a.den * b.den}; }
  friend constexpr VFactor operator*(VFactor a, VFactor b) { return {a.nom * b.nom, a.den * b.den}; }
  // The divisor's numerator moves into the denominator and brings its sign along: 1/2 divided by
  // -1/3 is 3/-2. A zero divisor leaves den 0, which integer() and roundInt() turn into 0.
  friend constexpr VFactor operator/(VFactor a, VFactor b) { return {a.nom * b.den, a.den * b.nom}; }
  // The whole number is brought to the denominator first: 1/2 + 3 is 7/2.
  friend constexpr VFactor operator+(VFactor a, std::int64_t k) { return {a.nom + a.den * k, a.den}; }
  friend constexpr VFactor operator-(VFactor a, std::int64_t k) { return {a.nom - a.den * k, a.den}; }
  friend constexpr VFactor operator*(VFactor a, std::int64_t k) { return {a.nom * k, a.den}; }
  friend constexpr VFactor operator/(VFactor a, std::int64_t k) { return {a.nom, a.den * k}; }

  // Compares values, not fields, so 1/2 equals 2/4 (4 against 4).
  friend constexpr bool operator==(VFactor a, VFactor b) { return a.nom * b.den == b.nom * a.den; }
  friend constexpr bool operator<(VFactor a, VFactor b) {
    // Multiplying by one negative denominator reverses an inequality, hence the opposite test when
    // the signs differ. For 1/-2 < 1/3 the products are 3 and -2, and 3 > -2 rightly gives true.
    return SameSign(a, b) ? a.nom * b.den < b.nom * a.den : a.nom * b.den > b.nom * a.den;
  }
  friend constexpr bool operator>(VFactor a, VFactor b) {
    return SameSign(a, b) ? a.nom * b.den > b.nom * a.den : a.nom * b.den < b.nom * a.den;
  }
  friend constexpr bool operator<=(VFactor a, VFactor b) {
    return SameSign(a, b) ? a.nom * b.den <= b.nom * a.den : a.nom * b.den >= b.nom * a.den;
  }
  friend constexpr bool operator>=(VFactor a, VFactor b) {
    return SameSign(a, b) ? a.nom * b.den >= b.nom * a.den : a.nom * b.den <= b.nom * a.den;
  }

  friend constexpr bool operator==(VFactor a, std::int64_t k) { return a.nom == a.den * k; }
  // Here only a.den can reverse the order: 3/-2 < 0 is tested as 3 > 0.
  friend constexpr bool operator<(VFactor a, std::int64_t k) { return a.den >= 1 ? a.nom < a.den * k : a.nom > a.den * k; }
  friend constexpr bool operator>(VFactor a, std::int64_t k) { return a.den >= 1 ? a.nom > a.den * k : a.nom < a.den * k; }
  friend constexpr bool operator<=(VFactor a, std::int64_t k) {
    return a.den >= 1 ? a.nom <= a.den * k : a.nom >= a.den * k;
  }
  friend constexpr bool operator>=(VFactor a, std::int64_t k) {
    return a.den >= 1 ? a.nom >= a.den * k : a.nom <= a.den * k;
  }

 private:
  // Both denominators positive, or both not positive: the cross products compare as they stand.
  static constexpr bool SameSign(VFactor a, VFactor b) { return (a.den > 0) == (b.den > 0); }
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::rotateToAngle{31416, 1800000};
// The numerator matches the 62832 in SinCosLookupTable::getIndex, so a full turn gives step 4096
// and wraps to 0; change both together.
inline constexpr VFactor VFactor::twoPi{62832, 10000};

}  // namespace Game
