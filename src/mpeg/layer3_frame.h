// Layer III frame decoding: the bit reservoir, the granule loop and the channel routines that run the
// hybrid filter bank and the synthesis (ISO/IEC 11172-3 2.4.3.4, Annex A Figure A.4).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mpeg/channel_plan.h"
#include "mpeg/decoder_tables.h"
#include "mpeg/frame_header.h"
#include "mpeg/layer3.h"
#include "mpeg/synthesis.h"

namespace mpeg {

// Bytes of main data the reservoir holds before it drops what no later frame can reference.
constexpr int kReservoirBytes = 6692;

class Layer3Decoder {
 public:
  // Empties the bit reservoir and the filter-bank overlap.
  void reset();

  struct Output {
    int decodedSubbands;  // subbands per granule whose lines are decoded
    int shift;            // downsampleShift
    ChannelPlan plan;
    std::array<PolyphaseSynthesis, 2>* synthesis;
    std::array<float*, 2> pcm;  // per source: samplesPerFrame >> shift values
  };
  // Decodes one whole frame (`frame` holds it with zero padding behind). Returns false, having only
  // stored the frame's main data, when main_data_begin points before the data held: that frame is silent.
  bool decodeFrame(std::span<const std::uint8_t> frame, int frameLength, const FrameHeader& header,
                   const DecoderTables& tables, const Output& output);

 private:
  void runChannelRoutine(const FrameHeader& header, const GranuleChannel* infos, std::array<int, 2> lines,
                         const DecoderTables& tables, const Output& output, int granule);

  // Reservoir: kReservoirBytes plus one frame's main data plus zero padding for the bit reader.
  std::array<std::uint8_t, kReservoirBytes + 2048 + 8> reservoir_{};
  int reservoirFill_ = 0;
  SideInfo sideInfo_;
  std::array<ScaleFactors, 2> scaleFactors_{};
  BandLayout layout_{};
  std::array<std::array<float, kLinesPerGranule>, 2> spectra_{};
  std::array<HybridState, 2> hybrid_{};
  std::array<std::array<std::array<float, 32>, 18>, 2> slots_{};
};

}  // namespace mpeg
