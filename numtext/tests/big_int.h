// A small, slow, obviously exact unsigned big integer for the tests: enough
// to form powers of ten and of two, compare them, and round one to 64 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace numtext::testing {

class BigInt {
public:
  explicit BigInt(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
    }
  }

  static BigInt PowerOfTen(int n) {
    BigInt result(1);
    for (; n >= 9; n -= 9) {
      result.multiplySmall(1'000'000'000);
    }
    for (; n > 0; --n) {
      result.multiplySmall(10);
    }
    return result;
  }

  static BigInt PowerOfTwo(int n) {
    BigInt result(1);
    result.shiftLeft(n);
    return result;
  }

  void multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
  }

  void shiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) {
      limbs_.insert(limbs_.begin(), 0);
    }
    if (bits > 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t &limb : limbs_) {
        const std::uint32_t next = limb >> (32 - bits);
        limb = (limb << bits) | carry;
        carry = next;
      }
      if (carry != 0) {
        limbs_.push_back(carry);
      }
    }
    trim();
  }

  int bitLength() const {
    if (limbs_.empty()) {
      return 0;
    }
    int length = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
      ++length;
    }
    return length;
  }

  bool bit(int i) const {
    const auto limb = static_cast<std::size_t>(i / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
  }

  // Whether any bit below bit i is set.
  bool anyBitBelow(int i) const {
    for (int j = 0; j < i; ++j) {
      if (bit(j)) {
        return true;
      }
    }
    return false;
  }

  // The value rounded to nearest even to 64 significant bits, as sig x 2^shift
  // with sig normalized (top bit set). Requires a non-zero value.
  struct Rounded {
    std::uint64_t sig;
    int shift;
  };

  Rounded roundTo64Bits() const {
    const int length = bitLength();
    int shift = length - 64;
    std::uint64_t sig = 0;
    for (int i = length - 1; i >= std::max(shift, 0); --i) {
      sig = (sig << 1) | (bit(i) ? 1 : 0);
    }
    if (shift < 0) {
      sig <<= -shift;
      return {sig, shift};
    }
    const bool half = shift > 0 && bit(shift - 1);
    const bool sticky = shift > 1 && anyBitBelow(shift - 1);
    if (half && (sticky || (sig & 1) != 0)) {
      ++sig;
      if (sig == 0) {
        sig = std::uint64_t{1} << 63;
        ++shift;
      }
    }
    return {sig, shift};
  }

  friend int Compare(const BigInt &a, const BigInt &b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i > 0; --i) {
      if (a.limbs_[i - 1] != b.limbs_[i - 1]) {
        return a.limbs_[i - 1] < b.limbs_[i - 1] ? -1 : 1;
      }
    }
    return 0;
  }

private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_; // least significant first
};

} // namespace numtext::testing
