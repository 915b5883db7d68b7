// The pseudo-random generator of "＃ランダム" and "＃切り直し": numbers 0 ... 32767
// from the linear congruential rule that the C standard gives as its example
// of rand().
#pragma once

#include <cstdint>

namespace vars {

class RandomGenerator {
 public:
  static constexpr int kMax = 32767;

  void seed(std::uint32_t value) { state_ = value; }
  int next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ / 65536u) % 32768u);
  }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace vars
