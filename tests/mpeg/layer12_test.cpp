// Layer I and II dequantisation by a reciprocal against the quotient it stands for.
#include <gtest/gtest.h>

#include <vector>

#include "mpeg/layer12.h"

namespace {

// Every quantiser of both layers (3, 5, 7, 9 and 2^b - 1 levels up to 65535) and every code of it: the product
// with the reciprocal, rounded to float, is the correctly rounded float quotient.
TEST(Dequantisation, EqualsTheFloatQuotientForEveryCode) {
  std::vector<int> quantisers = {3, 5, 7, 9};
  for (int bits = 4; bits <= 16; ++bits) { quantisers.push_back((1 << bits) - 1); }
  for (const int steps : quantisers) {
    SCOPED_TRACE(steps);
    const double reciprocal = 1.0 / steps;
    int mismatches = 0;
    for (int code = 0; code < steps; ++code) {
      const float quotient =
          (2.0f * static_cast<float>(code) + 1.0f - static_cast<float>(steps)) / static_cast<float>(steps);
      mismatches += mpeg::dequantise(static_cast<std::uint32_t>(code), steps, reciprocal) != quotient ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
