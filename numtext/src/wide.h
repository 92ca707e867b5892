// 128-bit helpers of the extended arithmetic: a 64 x 64 -> 128 product and a
// 128 / 64 quotient. Compilers with a 128-bit integer type get it; the
// portable versions stand in elsewhere and are tested against it.
#pragma once

#include <cassert>
#include <cstdint>

#if defined(__SIZEOF_INT128__)
#define NUMTEXT_HAS_INT128 1
#endif

namespace numtext::wide {

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

struct QuotientRemainder {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

#if NUMTEXT_HAS_INT128
__extension__ typedef unsigned __int128 UInt128;
#endif

// a * b, exactly.
constexpr U128 MultiplyPortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t aLo = a & kLow32;
  const std::uint64_t aHi = a >> 32;
  const std::uint64_t bLo = b & kLow32;
  const std::uint64_t bHi = b >> 32;
  const std::uint64_t lolo = aLo * bLo;
  const std::uint64_t lohi = aLo * bHi;
  const std::uint64_t hilo = aHi * bLo;
  const std::uint64_t hihi = aHi * bHi;
  // At most 3 x (2^32 - 1) < 2^34: the middle column cannot overflow.
  const std::uint64_t middle = (lolo >> 32) + (lohi & kLow32) + (hilo & kLow32);
  return {hihi + (lohi >> 32) + (hilo >> 32) + (middle >> 32),
          (middle << 32) | (lolo & kLow32)};
}

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#if NUMTEXT_HAS_INT128
  const UInt128 product = static_cast<UInt128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64),
          static_cast<std::uint64_t>(product)};
#else
  return MultiplyPortable(a, b);
#endif
}

// (n.hi * 2^64 + n.lo) / d and its remainder. Requires a normalized divisor
// (top bit set) and n.hi < d, so that the quotient fits 64 bits.
//
// Long division in base 2^32, two quotient digits, each estimated from the
// divisor's top digit and corrected at most twice (Knuth's algorithm D; the
// normalized divisor is what bounds the corrections).
constexpr QuotientRemainder DividePortable(U128 n, std::uint64_t d) {
  assert((d >> 63) != 0 && n.hi < d);
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t dHi = d >> 32;
  const std::uint64_t dLo = d & (kBase - 1);
  const std::uint64_t nMid = n.lo >> 32;
  const std::uint64_t nLo = n.lo & (kBase - 1);

  std::uint64_t qHi = n.hi / dHi;
  std::uint64_t rHat = n.hi - qHi * dHi;
  while (qHi >= kBase || qHi * dLo > ((rHat << 32) | nMid)) {
    --qHi;
    rHat += dHi;
    if (rHat >= kBase) {
      break;
    }
  }
  // The partial remainder is below d, so the wrap-around arithmetic is exact.
  const std::uint64_t partial = ((n.hi << 32) | nMid) - qHi * d;

  std::uint64_t qLo = partial / dHi;
  rHat = partial - qLo * dHi;
  while (qLo >= kBase || qLo * dLo > ((rHat << 32) | nLo)) {
    --qLo;
    rHat += dHi;
    if (rHat >= kBase) {
      break;
    }
  }
  return {(qHi << 32) | qLo, ((partial << 32) | nLo) - qLo * d};
}

// DividePortable's quotient, with the same requirements.
constexpr QuotientRemainder Divide(U128 n, std::uint64_t d) {
  assert((d >> 63) != 0 && n.hi < d);
#if NUMTEXT_HAS_INT128
  const UInt128 numerator = (static_cast<UInt128>(n.hi) << 64) | n.lo;
  return {static_cast<std::uint64_t>(numerator / d),
          static_cast<std::uint64_t>(numerator % d)};
#else
  return DividePortable(n, d);
#endif
}

} // namespace numtext::wide
