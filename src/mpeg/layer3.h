// Layer III stages: side information, scale factors, Huffman decoding with requantisation, stereo
// processing and the hybrid filter bank (ISO/IEC 11172-3 2.4.1.7, 2.4.2.7, 2.4.3.4; ISO/IEC 13818-3 2.4.3).
#pragma once

#include <array>
#include <cstdint>

#include "mpeg/bit_reader.h"
#include "mpeg/decoder_tables.h"
#include "mpeg/frame_header.h"
#include "mpeg/synthesis.h"

namespace mpeg {

constexpr int kLinesPerGranule = 576;

// Side information of one granule and channel (ISO/IEC 11172-3 2.4.1.7).
struct GranuleChannel {
  int part23Length = 0;
  int bigValues = 0;
  int globalGain = 0;
  int scalefacCompress = 0;
  bool windowSwitching = false;
  int blockType = 0;
  bool mixedBlock = false;
  std::array<int, 3> tableSelect{};
  std::array<int, 3> subblockGain{};
  int region0Count = 0;
  int region1Count = 0;
  int preflag = 0;
  int scalefacScale = 0;
  int count1Table = 0;

  bool shortBlocks() const { return windowSwitching && blockType == 2; }
};

struct SideInfo {
  int mainDataBegin = 0;
  std::array<int, 2> scfsi{};
  int granules = 0;                                         // 2 for MPEG-1, 1 for MPEG-2
  std::array<std::array<GranuleChannel, 2>, 2> channels{};  // [granule][channel]
};

// Side-information length in bytes: MPEG-1 17 (one channel) or 32, MPEG-2 9 or 17.
int sideInfoBytes(const FrameHeader& header);
void readSideInfo(BitReader& reader, const FrameHeader& header, SideInfo& sideInfo);

// Scale factors of one granule and channel. For the intensity positions of MPEG-2 the largest value each
// band can carry is kept too: that value marks a band that is not intensity coded (ISO/IEC 13818-3 2.4.3.2).
struct ScaleFactors {
  std::array<std::uint8_t, 22> longBands{};
  std::array<std::array<std::uint8_t, 3>, 13> shortBands{};
  std::array<std::uint8_t, 22> longLimits{};
  std::array<std::uint8_t, 13> shortLimits{};
  int intensityScale = 0;  // MPEG-2 intensity stereo: the low bit of the right channel's scalefac_compress
};

// MPEG-1 scale factors (2.4.2.7) with scale-factor selection: in granule 1 the groups flagged in scfsi keep
// the values of granule 0, which `factors` must still hold.
void readScaleFactors(BitReader& reader, const GranuleChannel& info, int scfsi, int granule, ScaleFactors& factors);
// MPEG-2 scale factors; `intensityChannel` for the right channel of an intensity-stereo frame.
void readLowSamplingFrequencyScaleFactors(BitReader& reader, GranuleChannel& info, bool intensityChannel,
                                          ScaleFactors& factors);

// The band layout of a granule: scale-factor bands in transmission order (long bands, then the three windows
// of each short band), with the requantisation gain of each.
struct BandLayout {
  struct Band {
    int start;
    int end;
    float gain;
  };
  std::array<Band, 40> bands;
  int count = 0;
};

// Start lines of the bands of the frame's sampling frequency.
struct BandStarts {
  const std::int16_t* longStarts;
  const std::int16_t* shortStarts;
};
BandStarts bandStartsFor(const FrameHeader& header);

// Band layout and gains 2^((global_gain - 210 - 8 subblock_gain) / 4) * 2^(-(1 + scalefac_scale) / 2 *
// (scalefac + preflag * pretab)), multiplied by 32768 for 16-bit units and by 2^(gainShift / 4)
// (ISO/IEC 11172-3 2.4.3.4.7.1).
void buildBandLayout(const GranuleChannel& info, const ScaleFactors& factors, const BandStarts& starts, bool mpeg1,
                     int gainShift, const DecoderTables& tables, BandLayout& layout);

// Huffman decoding of the big-value and count-1 regions into requantised values (2.4.2.7, 2.4.3.4.7).
// Decodes at most `lineLimit` lines; the bits between bitStart and bitEnd are the granule's part 2 and 3.
// Returns the number of lines up to the last decoded value, or -1 when the big values run past bitEnd
// (the caller silences the granule).
int decodeHuffman(BitReader& reader, std::size_t bitEnd, const GranuleChannel& info, const BandLayout& layout,
                  int lineLimit, const DecoderTables& tables, float* spectrum);

// Mid/side and intensity stereo on the two spectra of a granule (ISO/IEC 11172-3 2.4.3.4.9,
// ISO/IEC 13818-3 2.4.3.2). `lines` holds each channel's decoded line count and is updated.
void processStereo(const FrameHeader& header, const GranuleChannel& rightInfo, const ScaleFactors& rightFactors,
                   const BandStarts& starts, const DecoderTables& tables, std::array<float*, 2> spectra,
                   std::array<int, 2>& lines);

// The hybrid filter bank state of one channel: the overlap of the previous granule's IMDCT, [time][subband].
struct HybridState {
  std::array<std::array<float, 32>, 18> overlap{};
  void reset();
  // Adds another channel's overlap into this one and clears it: used when two channels start to share one
  // IMDCT in the mono mix.
  void absorb(HybridState& other);
};

// Reorders short blocks, reduces aliasing, runs the IMDCT with overlap-add and inverts the odd subbands
// (2.4.3.4.8, 2.4.3.4.10), giving 18 time slots of 32 subband samples. `lines` is the decoded line count;
// subbands from decodedSubbands up stay silent; `subbands` is the number the synthesis uses.
void runHybridFilterBank(float* spectrum, int lines, const GranuleChannel& info, const BandStarts& starts,
                         int decodedSubbands, int subbands, const DecoderTables& tables, HybridState& state,
                         SubbandSlot* slots);

}  // namespace mpeg
