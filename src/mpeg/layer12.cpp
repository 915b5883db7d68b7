// Layer I and Layer II decoding into subband samples (ISO/IEC 11172-3 2.4.1.5-6, 2.4.3.2-3; ISO/IEC 13818-3).
#include "mpeg/layer12.h"

#include <algorithm>
#include <bit>

namespace mpeg {
namespace {

// First subband coded jointly in intensity stereo (ISO/IEC 11172-3 2.4.2.3, mode_extension).
int jointStereoBound(const FrameHeader& header) {
  return header.mode == kJointStereo ? (header.modeExtension + 1) * 4 : 32;
}

void clearSamples(SubbandSamples& samples, int slots) {
  for (auto& channel : samples.values) {
    for (int slot = 0; slot < slots; ++slot) { channel[slot].fill(0.0f); }
  }
}

}  // namespace

void decodeLayer1(BitReader& reader, const FrameHeader& header, int decodedSubbands, const DecoderTables& tables,
                  SubbandSamples& samples) {
  // A local copy of the reader stays in registers: the caller's reader would be stored back at every read.
  BitReader stream = reader;
  const int channels = header.channels();
  const int bound = std::min(jointStereoBound(header), 32);
  std::array<std::array<int, 32>, 2> allocation{};
  for (int subband = 0; subband < 32; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (subband < bound || channel == 0) {
        allocation[channel][subband] = static_cast<int>(stream.read(4));
      } else {
        allocation[channel][subband] = allocation[0][subband];
      }
    }
  }
  // Allocation 15 is forbidden; it is read as no allocation so that the frame stays parseable.
  for (auto& channel : allocation) { std::replace(channel.begin(), channel.end(), 15, 0); }
  // The coded samples of a slot in transmission order with their quantiser and scale factor, so that the slot
  // loop below has no branches on the allocation. Above the bound channel 1 reads no bits and keeps channel 0's
  // code (one code serves both channels, each with its own scale factor).
  struct CodedSample {
    int bits;
    std::uint32_t keepCode;  // all ones where the previous code is kept
    int steps;
    double reciprocal;
    float scale;
    int channel;
    int subband;
  };
  std::array<CodedSample, 64> coded;
  int count = 0;
  for (int subband = 0; subband < 32; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      const int bits = allocation[channel][subband];
      if (bits == 0) { continue; }
      const bool shared = subband >= bound && channel == 1;
      const int steps = (2 << bits) - 1;
      coded[count++] = {shared ? 0 : bits + 1,
                        shared ? ~0u : 0u,
                        steps,
                        1.0 / steps,
                        tables.layer12ScaleFactors[stream.read(6)],
                        channel,
                        subband};
    }
  }
  clearSamples(samples, 12);
  for (int slot = 0; slot < 12; ++slot) {
    std::uint32_t code = 0;
    for (int i = 0; i < count; ++i) {
      const CodedSample& sample = coded[i];
      code = (code & sample.keepCode) | stream.read(sample.bits);
      if (sample.subband < decodedSubbands) {
        samples.values[sample.channel][slot][sample.subband] =
            dequantise(code, sample.steps, sample.reciprocal) * sample.scale;
      }
    }
  }
  reader = stream;
}

AllocationTableId layer2AllocationTable(const FrameHeader& header) {
  if (header.version == 0) { return AllocationTableId::kLowSamplingFrequency; }
  const int perChannel = header.bitRate / header.channels();
  if (perChannel <= 48) {
    return header.samplingFrequency == 32000 ? AllocationTableId::kB2d : AllocationTableId::kB2c;
  }
  if (perChannel <= 80 || header.samplingFrequency == 48000) { return AllocationTableId::kB2a; }
  return AllocationTableId::kB2b;
}

bool layer2AllowsBitRate(const FrameHeader& header) {
  if (header.version == 0) { return true; }
  if (header.channels() == 1) { return header.bitRate <= 192; }
  return header.bitRate != 32 && header.bitRate != 48 && header.bitRate != 56 && header.bitRate != 80;
}

void decodeLayer2(BitReader& reader, const FrameHeader& header, int decodedSubbands, const DecoderTables& tables,
                  SubbandSamples& samples) {
  // A local copy of the reader stays in registers: the caller's reader would be stored back at every read.
  BitReader stream = reader;
  const AllocationTable& table = kAllocationTables[static_cast<std::size_t>(layer2AllocationTable(header))];
  const int channels = header.channels();
  const int limit = table.subbandLimit;
  const int bound = std::min(jointStereoBound(header), limit);
  decodedSubbands = std::min(decodedSubbands, limit);

  std::array<std::array<int, 32>, 2> steps{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (subband < bound || channel == 0) {
        steps[channel][subband] = table.steps[subband][stream.read(table.allocationBits[subband])];
      } else {
        steps[channel][subband] = steps[0][subband];
      }
    }
  }
  std::array<std::array<double, 32>, 2> reciprocal{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (steps[channel][subband] != 0) { reciprocal[channel][subband] = 1.0 / steps[channel][subband]; }
    }
  }
  std::array<std::array<int, 32>, 2> selection{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (steps[channel][subband] != 0) { selection[channel][subband] = static_cast<int>(stream.read(2)); }
    }
  }
  // Scale factors of the three parts of 12 slots; scfsi says which are transmitted (2.4.2.6).
  std::array<std::array<std::array<float, 3>, 32>, 2> scale{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (steps[channel][subband] == 0) { continue; }
      auto& parts = scale[channel][subband];
      auto next = [&] { return tables.layer12ScaleFactors[stream.read(6)]; };
      switch (selection[channel][subband]) {
        case 0:
          parts[0] = next();
          parts[1] = next();
          parts[2] = next();
          break;
        case 1:
          parts[0] = parts[1] = next();
          parts[2] = next();
          break;
        case 2: parts[0] = parts[1] = parts[2] = next(); break;
        default:
          parts[0] = next();
          parts[1] = parts[2] = next();
          break;
      }
    }
  }

  // The coded subbands of a granule in transmission order, so that the granule loop below does not look at the
  // allocation again. Above the bound channel 1 reads nothing and takes channel 0's codes (intensity stereo).
  struct CodedSubband {
    int bits;                                     // of the grouped code or of each of the three; 0 when shared
    const std::array<std::uint8_t, 3>* grouping;  // ungrouping table for 3, 5 and 9 levels
    int levels;
    double reciprocal;
    const std::array<float, 3>* scale;
    int channel;
    int subband;
  };
  std::array<CodedSubband, 64> coded;
  int count = 0;
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      const int levels = steps[channel][subband];
      if (levels == 0) { continue; }
      CodedSubband entry{static_cast<int>(std::bit_width(static_cast<unsigned>(levels))),
                         nullptr,
                         levels,
                         reciprocal[channel][subband],
                         &scale[channel][subband],
                         channel,
                         subband};
      if (levels == 3 || levels == 5 || levels == 9) {
        entry.bits = levels == 3 ? 5 : (levels == 5 ? 7 : 10);
        entry.grouping =
            levels == 3 ? tables.grouping3.data() : (levels == 5 ? tables.grouping5.data() : tables.grouping9.data());
      }
      if (subband >= bound && channel == 1) { entry.bits = 0; }
      coded[count++] = entry;
    }
  }

  clearSamples(samples, 36);
  std::array<std::uint32_t, 3> codes{};
  for (int granule = 0; granule < 12; ++granule) {
    const int part = granule / 4;
    for (int i = 0; i < count; ++i) {
      const CodedSubband& entry = coded[i];
      if (entry.bits != 0) {
        if (entry.grouping != nullptr) {
          const auto& triple = entry.grouping[stream.read(entry.bits)];
          for (int k = 0; k < 3; ++k) { codes[k] = triple[k]; }
        } else {
          for (int k = 0; k < 3; ++k) { codes[k] = stream.read(entry.bits); }
        }
      }
      if (entry.subband < decodedSubbands) {
        const float factor = (*entry.scale)[part];
        for (int k = 0; k < 3; ++k) {
          samples.values[entry.channel][granule * 3 + k][entry.subband] =
              dequantise(codes[k], entry.levels, entry.reciprocal) * factor;
        }
      }
    }
  }
  reader = stream;
}

}  // namespace mpeg
