// Bit-rate and sampling-frequency tables of the frame header (ISO/IEC 11172-3 2.4.2.3, ISO/IEC 13818-3 2.4.2.3).
#include "mpeg/tables.h"

namespace mpeg {

const std::array<std::array<std::array<std::int16_t, 16>, 4>, 2> kBitRates = {{
    // ISO/IEC 13818-3: Layer I has its own row; Layers II and III share one.
    {{
        {},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    }},
    // ISO/IEC 11172-3.
    {{
        {},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    }},
}};

const std::array<std::array<std::int32_t, 4>, 2> kSamplingFrequencies = {{
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
}};

}  // namespace mpeg
