// 32-bit float samples to the mix's 16 bits.
#pragma once

#include <cstdint>

namespace platform::codecs {

// Clipped to [-1, 1], scaled by 32767 and rounded to the nearest, halves to
// even: what SDL's x86 vector code gives, so -1.0 is -32767. SDL's scalar
// code (every other processor, WebAssembly too) truncates instead, which
// leaves loud samples one below; doing this step ourselves makes every build
// sound alike. Not a number gives 32767, as the vector code's clipping does.
std::int16_t floatSampleToS16(float sample);

}  // namespace platform::codecs
