// Fixed notation without the C library's formatting. A float is m * 2^e with
// an integer m below 2^24; its value in millionths is m * 10^6 * 2^e, which
// below 2^44 * 2^e needs no more than 64 bits at the magnitudes formatted, so
// the quotient and the remainder of the shift decide the rounding exactly.
#include "vars/fixed_notation.h"

#include <cstring>

#include "core/standard_shims.h"

namespace vars {

FixedDecimal toFixedDecimal(float value) {
  const auto bits = core::bitCast<std::uint32_t>(value);
  FixedDecimal decimal;
  decimal.negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFF;
  std::uint64_t mantissa = bits & 0x7FFFFF;
  if (exponentField == 0xFF) {
    decimal.kind = mantissa == 0 ? FixedDecimal::Kind::Infinite : FixedDecimal::Kind::NotANumber;
    return decimal;
  }
  int exponent = -149;  // subnormals and zero
  if (exponentField != 0) {
    mantissa |= 0x800000;
    exponent = static_cast<int>(exponentField) - 150;
  }
  const std::uint64_t scaled = mantissa * 1'000'000;  // below 2^44
  if (exponent >= 0) {
    decimal.millionths = scaled << exponent;
    return decimal;
  }
  const int shift = -exponent;
  // Past 45 bits the value is below half a millionth.
  if (shift > 45) return decimal;
  std::uint64_t quotient = scaled >> shift;
  const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  decimal.millionths = quotient;
  return decimal;
}

std::size_t writeFixed(const FixedDecimal& decimal, char* out) {
  std::size_t length = 0;
  if (decimal.negative) out[length++] = '-';
  if (decimal.kind != FixedDecimal::Kind::Finite) {
    std::memcpy(out + length, decimal.kind == FixedDecimal::Kind::Infinite ? "inf" : "nan", 3);
    return length + 3;
  }
  char digits[20];
  std::size_t count = 0;
  std::uint64_t whole = decimal.millionths / 1'000'000;
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) out[length++] = digits[--count];
  out[length++] = '.';
  std::uint64_t fraction = decimal.millionths % 1'000'000;
  if (fraction == 0) {
    std::memcpy(out + length, "000000", 6);
    return length + 6;
  }
  for (int place = 5; place >= 0; --place) {
    out[length + static_cast<std::size_t>(place)] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return length + 6;
}

int fixedIntegerPart(const FixedDecimal& decimal) {
  if (decimal.kind != FixedDecimal::Kind::Finite) return 0;
  const auto whole = static_cast<int>(decimal.millionths / 1'000'000);
  return decimal.negative ? -whole : whole;
}

}  // namespace vars
