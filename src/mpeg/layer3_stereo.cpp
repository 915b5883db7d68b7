// Layer III joint stereo: mid/side and intensity stereo (ISO/IEC 11172-3 2.4.3.4.9, ISO/IEC 13818-3 2.4.3.2).
#include <algorithm>
#include <cmath>

#include "mpeg/layer3.h"

namespace mpeg {
namespace {

void midSide(float* left, float* right, int begin, int end) {
  constexpr float kHalfSqrt2 = 0.70710678118654752f;
  for (int i = begin; i < end; ++i) {
    const float mid = left[i];
    const float side = right[i];
    left[i] = (mid + side) * kHalfSqrt2;
    right[i] = (mid - side) * kHalfSqrt2;
  }
}

bool anyNonzero(const float* values, int begin, int end) {
  return std::any_of(values + begin, values + end, [](float value) { return value != 0.0f; });
}

struct StereoContext {
  const FrameHeader& header;
  const DecoderTables& tables;
  bool midSideOn;
  int intensityScale;
  float* left;
  float* right;

  // One band: intensity coded from the left values when its position is legal, else mid/side (or nothing).
  void band(int begin, int end, int position, int illegalPosition) const {
    float leftFactor = 1.0f;
    float rightFactor = 1.0f;
    if (header.version == 1) {
      if (position >= 7) {
        plain(begin, end);
        return;
      }
      leftFactor = tables.intensityRatios[position][0];
      rightFactor = tables.intensityRatios[position][1];
    } else {
      if (position == illegalPosition) {
        plain(begin, end);
        return;
      }
      // ISO/IEC 13818-3 2.4.3.2: odd positions scale the left channel, even ones the right.
      const float power = tables.intensityPowers[intensityScale][(position + 1) >> 1];
      if ((position & 1) != 0) {
        leftFactor = power;
      } else {
        rightFactor = power;
      }
    }
    for (int i = begin; i < end; ++i) {
      const float value = left[i];
      left[i] = value * leftFactor;
      right[i] = value * rightFactor;
    }
  }

  void plain(int begin, int end) const {
    if (midSideOn) { midSide(left, right, begin, end); }
  }
};

}  // namespace

void processStereo(const FrameHeader& header, const GranuleChannel& rightInfo, const ScaleFactors& rightFactors,
                   const BandStarts& starts, const DecoderTables& tables, std::array<float*, 2> spectra,
                   std::array<int, 2>& lines) {
  if (header.mode != kJointStereo || header.modeExtension == 0) { return; }
  const int used = std::max(lines[0], lines[1]);
  lines = {used, used};
  const StereoContext context{header,     tables,    (header.modeExtension & 2) != 0, rightFactors.intensityScale,
                              spectra[0], spectra[1]};
  if ((header.modeExtension & 1) == 0) {
    midSide(spectra[0], spectra[1], 0, used);
    return;
  }
  const float* right = spectra[1];
  const std::int16_t* longStarts = starts.longStarts;
  const std::int16_t* shortStarts = starts.shortStarts;

  // Long bands: intensity coding starts above the highest band in which the right channel has a value.
  // The last band has no scale factor and takes the position of the band below (2.4.3.4.9.3).
  auto longBands = [&](int bandCount) {
    int first = bandCount;
    while (first > 0 && !anyNonzero(right, longStarts[first - 1], longStarts[first])) { --first; }
    context.plain(0, longStarts[first]);
    for (int band = first; band < bandCount; ++band) {
      const int source = std::min(band, 20);
      context.band(longStarts[band], longStarts[band + 1], rightFactors.longBands[source],
                   rightFactors.longLimits[source]);
    }
  };
  if (!rightInfo.shortBlocks()) {
    longBands(22);
    return;
  }

  // Short bands: the same rule per window.
  const int firstShortBand = rightInfo.mixedBlock ? 3 : 0;
  bool shortPartSilent = true;
  for (int window = 0; window < 3; ++window) {
    int first = 13;
    auto windowStart = [&](int band) {
      return 3 * shortStarts[band] + window * (shortStarts[band + 1] - shortStarts[band]);
    };
    auto windowEnd = [&](int band) { return windowStart(band) + shortStarts[band + 1] - shortStarts[band]; };
    while (first > firstShortBand && !anyNonzero(right, windowStart(first - 1), windowEnd(first - 1))) { --first; }
    shortPartSilent = shortPartSilent && first == firstShortBand;
    for (int band = firstShortBand; band < 13; ++band) {
      if (band < first) {
        context.plain(windowStart(band), windowEnd(band));
        continue;
      }
      const int source = std::min(band, 11);
      context.band(windowStart(band), windowEnd(band), rightFactors.shortBands[source][window],
                   rightFactors.shortLimits[source]);
    }
  }
  if (rightInfo.mixedBlock) {
    // The long part of a mixed block is intensity coded only above the right channel's last value, and
    // only when the short part carries no right-channel value at all.
    const int longCount = header.version == 1 ? 8 : 6;
    if (shortPartSilent) {
      longBands(longCount);
    } else {
      context.plain(0, longStarts[longCount]);
    }
  }
}

}  // namespace mpeg
