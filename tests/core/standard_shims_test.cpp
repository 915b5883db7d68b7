// The stand-ins for standard facilities some libraries lack: they must give
// what the standard ones give, wherever they are built.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "core/standard_shims.h"

namespace {

// Checks the bit cast at compile time and decimal reading at run time. Each row of the table goes
// through the strtod converter and the chosen one, and through std::from_chars where the library
// announces it, so they are all held to the same end position, error and value. NaN has a test of
// its own, because comparing by equality never succeeds for it.
static_assert(core::bitCast<std::uint32_t>(1.0f) == 0x3F80'0000u);
static_assert(core::bitCast<std::uint32_t>(-0.0f) == 0x8000'0000u);
static_assert(core::bitCast<float>(0x4049'0FDBu) == 3.14159274f);

struct DecimalCase {
  std::string text;
  // Counted from the start of the text. For "1e" it is 1, since an exponent without digits does
  // not belong to the number.
  std::size_t consumed;
  std::errc error;
  double value;  // what the target holds afterwards; it starts at 7
};

// No row expects 7 from a successful read, so a failed one that writes its target is noticed:
// "1e400" consumes 5 characters and still leaves 7.
constexpr double kUntouched = 7.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const DecimalCase kDecimalCases[] = {
    {"1.5", 3, std::errc{}, 1.5},
    {"0.1", 3, std::errc{}, 0.1},
    {"123abc", 3, std::errc{}, 123.0},
    {"5.", 2, std::errc{}, 5.0},
    {"1.2.3", 3, std::errc{}, 1.2},
    {"-2.5e-3", 7, std::errc{}, -0.0025},
    {"1e5", 3, std::errc{}, 1e5},
    {"1e", 1, std::errc{}, 1.0},
    {"1e+2x", 4, std::errc{}, 100.0},
    {"0x1A", 1, std::errc{}, 0.0},
    {"inf", 3, std::errc{}, kInfinity},
    {"-infinity", 9, std::errc{}, -kInfinity},
    {"1e400", 5, std::errc::result_out_of_range, kUntouched},
    {"", 0, std::errc::invalid_argument, kUntouched},
    {".", 0, std::errc::invalid_argument, kUntouched},
    {"-", 0, std::errc::invalid_argument, kUntouched},
    {"--1", 0, std::errc::invalid_argument, kUntouched},
    {"+1", 0, std::errc::invalid_argument, kUntouched},
    {" 1", 0, std::errc::invalid_argument, kUntouched},
};

void expectDecimal(const DecimalCase& c, std::from_chars_result (*convert)(const char*, const char*, double&),
                   const char* which) {
  double value = kUntouched;
  const char* first = c.text.data();
  const auto [end, error] = convert(first, first + c.text.size(), value);
  EXPECT_EQ(static_cast<std::size_t>(end - first), c.consumed) << which << " \"" << c.text << '"';
  EXPECT_EQ(error, c.error) << which << " \"" << c.text << '"';
  EXPECT_EQ(value, c.value) << which << " \"" << c.text << '"';
}

TEST(StandardShims, DecimalTextReadsAsFromCharsReadsIt) {
  for (const DecimalCase& c : kDecimalCases) {
    expectDecimal(c, core::fromCharsByStrtod, "strtod");
    expectDecimal(c, core::fromChars, "chosen");
#if defined(__cpp_lib_to_chars)
    // The standard function has a fourth, defaulted parameter, so its address does not fit the
    // three-parameter pointer; a lambda without captures does.
    expectDecimal(
        c, [](const char* first, const char* last, double& value) { return std::from_chars(first, last, value); },
        "standard");
#endif
  }
}

TEST(StandardShims, NotANumberIsRead) {
  double value = kUntouched;
  const std::string text = "nan";
  const auto [end, error] = core::fromCharsByStrtod(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(end, text.data() + 3);
  EXPECT_EQ(error, std::errc{});
  EXPECT_TRUE(std::isnan(value));
}

}  // namespace
