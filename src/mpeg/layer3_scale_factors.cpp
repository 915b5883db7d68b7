// Layer III scale factors and the requantisation gain of each band (ISO/IEC 11172-3 2.4.2.7, 2.4.3.4.7;
// ISO/IEC 13818-3 2.4.3.2).
#include <algorithm>

#include "mpeg/layer3.h"
#include "mpeg/tables.h"

namespace mpeg {
namespace {

// Mixed blocks: long bands below line 36, then short bands from band 3.
int mixedLongBands(bool mpeg1) { return mpeg1 ? 8 : 6; }
constexpr int kMixedFirstShortBand = 3;

}  // namespace

// Reads MPEG-1 scale factors. `factors` must be the same object for both granules of a channel,
// because granule 1 may keep values that granule 0 left there.
void readScaleFactors(BitReader& reader, const GranuleChannel& info, int scfsi, int granule, ScaleFactors& factors) {
  const int first = kScaleFactorLengths[0][info.scalefacCompress];
  const int second = kScaleFactorLengths[1][info.scalefacCompress];
  if (info.shortBlocks()) {
    int band = 0;
    if (info.mixedBlock) {
      for (; band < mixedLongBands(true); ++band) {
        factors.longBands[band] = static_cast<std::uint8_t>(reader.read(first));
      }
      band = kMixedFirstShortBand;
    }
    // Bands below 6 use the first length, the others the second, with three windows per band. A
    // mixed block enters at band 3, after its eight long bands.
    for (; band < 12; ++band) {
      for (auto& window : factors.shortBands[band]) {
        window = static_cast<std::uint8_t>(reader.read(band < 6 ? first : second));
      }
    }
    // The top band has no transmitted factor; zero stops an older value from reaching its gain.
    factors.shortBands[12] = {};
    return;
  }
  // Scale-factor selection groups of long bands (2.4.2.7, scfsi_band).
  constexpr int kGroupStarts[] = {0, 6, 11, 16, 21};
  for (int group = 0; group < 4; ++group) {
    // Bit 3 stands for group 0. With scfsi 8, granule 1 keeps bands 0 to 5 and reads no bits for
    // them.
    if (granule == 1 && (scfsi & (8 >> group)) != 0) { continue; }
    for (int band = kGroupStarts[group]; band < kGroupStarts[group + 1]; ++band) {
      factors.longBands[band] = static_cast<std::uint8_t>(reader.read(group < 2 ? first : second));
    }
  }
  factors.longBands[21] = 0;
}

// Splits scalefacCompress into four bit lengths and a partition table, then reads the factors. It
// also sets info.preflag, which buildBandLayout uses, so it has to run first.
void readLowSamplingFrequencyScaleFactors(BitReader& reader, GranuleChannel& info, bool intensityChannel,
                                          ScaleFactors& factors) {
  std::array<int, 4> lengths{};
  int table = 0;
  int intensityScale = 0;
  info.preflag = 0;
  if (intensityChannel) {
    const int compress = info.scalefacCompress >> 1;
    intensityScale = info.scalefacCompress & 1;
    if (compress < 180) {
      // A scalefacCompress of 301 gives compress 150 and intensityScale 1; the lengths are 4, 1, 0
      // and 0.
      lengths = {compress / 36, compress % 36 / 6, compress % 36 % 6, 0};
      table = 3;
    } else if (compress < 244) {
      const int rest = compress - 180;
      lengths = {rest % 64 >> 4, rest % 16 >> 2, rest % 4, 0};
      table = 4;
    } else {
      const int rest = compress - 244;
      lengths = {rest / 3, rest % 3, 0, 0};
      table = 5;
    }
  } else {
    const int compress = info.scalefacCompress;
    if (compress < 400) {
      // For 205, the upper part 12 gives 2 and 2, the low four bits 13 give 3 and 1.
      lengths = {(compress >> 4) / 5, (compress >> 4) % 5, (compress & 15) >> 2, compress & 3};
      table = 0;
    } else if (compress < 500) {
      const int rest = compress - 400;
      lengths = {(rest >> 2) / 5, (rest >> 2) % 5, rest & 3, 0};
      table = 1;
    } else {
      const int rest = compress - 500;
      lengths = {rest / 3, rest % 3, 0, 0};
      table = 2;
      // Here the pretab boost follows from the value range instead of a flag of its own.
      info.preflag = 1;
    }
  }
  const int kind = info.shortBlocks() ? (info.mixedBlock ? 2 : 1) : 0;
  const auto& counts = kLowSamplingFrequencyPartitions[table][kind];
  const int longCount = kind == 0 ? 22 : (kind == 2 ? mixedLongBands(false) : 0);
  const int firstShortBand = kind == 2 ? kMixedFirstShortBand : 0;
  // Nothing carries over between granules; bands that receive no value keep factor and limit 0.
  factors = ScaleFactors{};
  factors.intensityScale = intensityScale;
  int index = 0;
  for (int partition = 0; partition < 4; ++partition) {
    // The largest value the length can code: 7 for three bits, 0 for none.
    const auto limit = static_cast<std::uint8_t>((1 << lengths[partition]) - 1);
    for (int i = 0; i < counts[partition]; ++i, ++index) {
      const auto value = static_cast<std::uint8_t>(reader.read(lengths[partition]));
      if (index < longCount) {
        factors.longBands[index] = value;
        factors.longLimits[index] = limit;
      } else {
        const int shortIndex = index - longCount;
        // In a mixed block, index 10 is short index 4 after six long bands: band 4, window 1.
        const int band = firstShortBand + shortIndex / 3;
        // Values beyond the last band are still read, to keep the bit position right, but not
        // stored.
        if (band < 13) {
          factors.shortBands[band][shortIndex % 3] = value;
          factors.shortLimits[band] = limit;
        }
      }
    }
  }
}

BandStarts bandStartsFor(const FrameHeader& header) {
  return {kLongBandStarts[header.version][header.samplingIndex].data(),
          kShortBandStarts[header.version][header.samplingIndex].data()};
}

// Lists bands in ascending line order, as the Huffman decoder only moves forward through them.
// Each short window is an entry of its own: 22 entries for long blocks, 39 for short ones.
void buildBandLayout(const GranuleChannel& info, const ScaleFactors& factors, const BandStarts& starts, bool mpeg1,
                     int gainShift, const DecoderTables& tables, BandLayout& layout) {
  // Exponents in quarter steps; +60 is the factor 32768 of 16-bit units.
  const int base = info.globalGain - 210 + 60 + gainShift;
  // One factor unit lowers the gain by 2 or 4 quarter steps, a division by the square root of 2 or
  // by 2.
  const int scaleStep = 2 * (1 + info.scalefacScale);
  layout.count = 0;
  int longBands = 22;
  int firstShortBand = 13;
  if (info.shortBlocks()) {
    longBands = info.mixedBlock ? mixedLongBands(mpeg1) : 0;
    firstShortBand = info.mixedBlock ? kMixedFirstShortBand : 0;
  }
  for (int band = 0; band < longBands; ++band) {
    const int exponent = base - scaleStep * (factors.longBands[band] + info.preflag * kPretab[band]);
    layout.bands[layout.count++] = {starts.longStarts[band], starts.longStarts[band + 1], tables.gainPower(exponent)};
  }
  for (int band = firstShortBand; band < 13; ++band) {
    const int width = starts.shortStarts[band + 1] - starts.shortStarts[band];
    for (int window = 0; window < 3; ++window) {
      // One unit of subblock gain is 8 quarter steps, a division by 4. Base 60, subblock gain 1,
      // scaleStep 2 and factor 3 give 60 - 8 - 6 = 46.
      const int exponent = base - 8 * info.subblockGain[window] - scaleStep * factors.shortBands[band][window];
      const int start = 3 * starts.shortStarts[band] + window * width;
      layout.bands[layout.count++] = {start, start + width, tables.gainPower(exponent)};
    }
  }
}

}  // namespace mpeg
