// The "%f" text of a single-precision value (six decimals, correctly
// rounded with ties to even), made by exact integer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vars {

// The longest text: a sign, eight integer digits, the point and six decimals.
inline constexpr std::size_t kFixedTextBytes = 16;

struct FixedDecimal {
  enum class Kind { Finite, Infinite, NotANumber } kind = Kind::Finite;
  bool negative = false;  // the sign bit, so -0 and NaNs keep their "-"
  // The magnitude in millionths, rounded to the nearest, ties to the even one.
  std::uint64_t millionths = 0;
};

// Finite values must be at most 10,000,000 in magnitude (larger ones are
// never formatted); infinities and NaNs give "inf" and "nan".
FixedDecimal toFixedDecimal(float value);

// Writes the text (at most kFixedTextBytes, no terminator) and returns its length.
std::size_t writeFixed(const FixedDecimal& decimal, char* out);

// The leading integer of the text: the whole millionths, toward zero.
int fixedIntegerPart(const FixedDecimal& decimal);

}  // namespace vars
