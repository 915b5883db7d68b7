// The state of "＃時間待ち": a wait that ends by time alone.
#pragma once

#include <cstdint>

namespace script {

struct TimedWait {
  std::uint32_t start = 0;  // tick count when the wait began
  int length = 0;           // milliseconds
};

}  // namespace script
