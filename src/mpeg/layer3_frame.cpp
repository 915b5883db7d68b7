// Layer III frame decoding: bit reservoir, granules, channel routines (ISO/IEC 11172-3 2.4.3.4, A.4).
#include "mpeg/layer3_frame.h"

#include <algorithm>
#include <cstring>

#include "mpeg/bit_reader.h"

namespace mpeg {

// Turns Layer III frames into PCM. Each frame's main data is appended to a byte reservoir, because
// a frame may begin its data in bytes that earlier frames delivered. For every granule, each
// channel's scale factors set band gains, Huffman decoding fills its spectrum with those gains
// applied, stereo processing works on the pair, and the channel routine runs filter bank and
// synthesis. Reservoir, scale factors and overlap persist between calls, so frames must arrive in
// stream order; after a reset, a frame that refers to earlier data is silent.
void Layer3Decoder::reset() {
  reservoirFill_ = 0;
  for (auto& state : hybrid_) { state.reset(); }
  scaleFactors_ = {};
}

bool Layer3Decoder::decodeFrame(std::span<const std::uint8_t> frame, int frameLength, const FrameHeader& header,
                                const DecoderTables& tables, const Output& output) {
  const bool mpeg1 = header.version == 1;
  const int channels = header.channels();
  const int sideStart = 4 + (header.protection == 0 ? 2 : 0);
  const int mainStart = sideStart + sideInfoBytes(header);
  BitReader sideReader(frame, static_cast<std::size_t>(sideStart) * 8);
  readSideInfo(sideReader, header, sideInfo_);

  // Append this frame's main data; when the buffer would grow past kReservoirBytes, keep only the bytes this
  // frame still references.
  const int mainBytes = std::max(frameLength - mainStart, 0);
  const int held = reservoirFill_;
  const bool available = sideInfo_.mainDataBegin <= held;
  // With 6500 bytes held, 400 arriving and mainDataBegin 300, the sum 6900 exceeds 6692: bytes
  // 6200 to 6499 move to the front, the fill becomes 300 and dataStart 0.
  if (reservoirFill_ + mainBytes > kReservoirBytes) {
    const int keep = std::min(held, sideInfo_.mainDataBegin);
    std::memmove(reservoir_.data(), reservoir_.data() + held - keep, static_cast<std::size_t>(keep));
    reservoirFill_ = keep;
  }
  // Must follow the move, which changes the fill. It is negative when too little data is held, so
  // it may be used only after the availability check.
  const int dataStart = reservoirFill_ - sideInfo_.mainDataBegin;
  if (mainBytes > 0) {
    std::memcpy(reservoir_.data() + reservoirFill_, frame.data() + mainStart, static_cast<std::size_t>(mainBytes));
  }
  reservoirFill_ += mainBytes;
  // Overwrites leftovers of earlier frames, so that reads slightly past the fill see zeros.
  std::fill_n(reservoir_.data() + reservoirFill_, 8, std::uint8_t{0});
  // Returns only after storing, since the next frame may refer to these bytes.
  if (!available) { return false; }

  const BandStarts starts = bandStartsFor(header);
  const std::size_t dataEnd = static_cast<std::size_t>(reservoirFill_) * 8;
  BitReader reader(reservoir_, static_cast<std::size_t>(dataStart) * 8);
  // One subband above the decoded ones is read too: the alias butterflies at the top edge need its lines,
  // though it is never synthesised.
  const int lineLimit = std::min(output.decodedSubbands + 1, 32) * 18;
  // Gains count in quarter powers of two, so -4 halves each channel and the mix becomes their
  // average.
  const int gainShift = output.plan.routine == ChannelRoutine::kMix ? -4 : 0;
  const bool intensity = header.mode == kJointStereo && (header.modeExtension & 1) != 0;
  for (int granule = 0; granule < sideInfo_.granules; ++granule) {
    std::array<int, 2> lines{};
    for (int channel = 0; channel < channels; ++channel) {
      GranuleChannel& info = sideInfo_.channels[granule][channel];
      const std::size_t start = reader.position();
      // The length covers scale factors and Huffman data together, so the end is fixed before
      // either is read.
      const std::size_t end = start + static_cast<std::size_t>(info.part23Length);
      if (mpeg1) {
        readScaleFactors(reader, info, sideInfo_.scfsi[channel], granule, scaleFactors_[channel]);
      } else {
        readLowSamplingFrequencyScaleFactors(reader, info, intensity && channel == 1, scaleFactors_[channel]);
      }
      // Both channels share layout_, so it must be rebuilt before each channel's Huffman decoding.
      buildBandLayout(info, scaleFactors_[channel], starts, mpeg1, gainShift, tables, layout_);
      float* spectrum = spectra_[channel].data();
      // A granule may claim more bits than the reservoir holds; dataEnd stops decoding at the
      // stored data.
      lines[channel] = decodeHuffman(reader, std::min(end, dataEnd), info, layout_, lineLimit, tables, spectrum);
      if (lines[channel] < 0) {
        // Huffman data longer than the granule: the channel is silent for this granule.
        std::fill_n(spectrum, kLinesPerGranule, 0.0f);
        lines[channel] = 0;
      }
      // Decoding may stop early at lineLimit or run past the end; the jump puts the next channel
      // at its own first bit either way.
      reader.setPosition(end);
    }
    if (channels == 2) {
      processStereo(header, sideInfo_.channels[granule][1], scaleFactors_[1], starts, tables,
                    {spectra_[0].data(), spectra_[1].data()}, lines);
    }
    runChannelRoutine(header, sideInfo_.channels[granule].data(), lines, tables, output, granule);
  }
  return true;
}

void Layer3Decoder::runChannelRoutine(const FrameHeader& header, const GranuleChannel* infos, std::array<int, 2> lines,
                                      const DecoderTables& tables, const Output& output, int granule) {
  const BandStarts starts = bandStartsFor(header);
  const int subbands = 32 >> output.shift;
  // Granule 1 at shift 1 starts at 1 * 18 * 16 = 288 values.
  const int offset = granule * 18 * subbands;
  // `source` picks the synthesis state and PCM buffer, `channel` the spectrum, overlap and slots.
  // They differ for kRight, which plays channel 1 through output 0.
  auto synthesize = [&](int source, int channel) {
    runHybridFilterBank(spectra_[channel].data(), lines[channel], infos[channel], starts, output.decodedSubbands,
                        subbands, tables, hybrid_[channel], slots_[channel].data());
    (*output.synthesis)[source].synthesize(slots_[channel].data(), 18, output.shift, tables,
                                           output.pcm[source] + offset);
  };
  switch (output.plan.routine) {
    case ChannelRoutine::kSingle:
    case ChannelRoutine::kLeft: synthesize(0, 0); break;
    case ChannelRoutine::kRight: synthesize(0, 1); break;
    case ChannelRoutine::kBoth:
      synthesize(0, 0);
      synthesize(1, 1);
      break;
    case ChannelRoutine::kMix: {
      // Both channels were requantised at half gain. With equal block shapes the spectra are added and one
      // IMDCT runs; the overlap of channel 1 then joins channel 0's so the sum stays exact when shapes change.
      const GranuleChannel& left = infos[0];
      const GranuleChannel& right = infos[1];
      if (left.blockType == right.blockType && !left.mixedBlock && !right.mixedBlock &&
          left.windowSwitching == right.windowSwitching) {
        const int used = std::max(lines[0], lines[1]);
        for (int i = 0; i < used; ++i) { spectra_[0][i] += spectra_[1][i]; }
        lines[0] = used;
        // Absorbing also clears channel 1's overlap, so it is not added again in the next granule.
        hybrid_[0].absorb(hybrid_[1]);
        synthesize(0, 0);
      } else {
        // Different block shapes need different transforms, so each channel keeps its own overlap
        // and the sum is taken on the subband samples; one synthesis still suffices.
        runHybridFilterBank(spectra_[0].data(), lines[0], left, starts, output.decodedSubbands, subbands, tables,
                            hybrid_[0], slots_[0].data());
        runHybridFilterBank(spectra_[1].data(), lines[1], right, starts, output.decodedSubbands, subbands, tables,
                            hybrid_[1], slots_[1].data());
        for (int t = 0; t < 18; ++t) {
          for (int subband = 0; subband < subbands; ++subband) { slots_[0][t][subband] += slots_[1][t][subband]; }
        }
        (*output.synthesis)[0].synthesize(slots_[0].data(), 18, output.shift, tables, output.pcm[0] + offset);
      }
      break;
    }
  }
}

}  // namespace mpeg
