// Float samples rounded to 16 bits.
#include "platform/codecs/float_samples.h"

#include <cmath>

namespace platform::codecs {

std::int16_t floatSampleToS16(float sample) {
  // In the order and with the operands of the vector code's max and min,
  // which let a NaN through the first and turn it into the second's 1.0.
  const float aboveFloor = -1.0f > sample ? -1.0f : sample;
  const float clipped = aboveFloor < 1.0f ? aboveFloor : 1.0f;
  // The default rounding mode: to the nearest, halves to even.
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

}  // namespace platform::codecs
