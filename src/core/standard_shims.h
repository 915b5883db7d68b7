// C++20 facilities that not every standard library has yet: std::bit_cast and
// std::from_chars for floating-point numbers (emscripten's libc++ of the web
// build lacks both). Where the library has one, it is used as it is, so the
// native build runs the standard code.
#pragma once

#include <bit>
#include <charconv>
#include <version>

namespace core {

template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

// What std::from_chars(first, last, value) does in the general format, built
// on the C library's strtod: the longest prefix that is a decimal number (or
// "inf", "nan"); `value` is left as it was when there is none or when the
// number is beyond the double's range.
std::from_chars_result fromCharsByStrtod(const char* first, const char* last, double& value);

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return fromCharsByStrtod(first, last, value);
#endif
}

}  // namespace core
