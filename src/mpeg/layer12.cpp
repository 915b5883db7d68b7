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

// Requantised value of a code v from a quantiser of `steps` levels, as a fraction of the scale factor:
// (2v - steps + 1) / steps (ISO/IEC 11172-3 2.4.3.2.3 for Layer I, 2.4.3.3.4 and Table B.4 for Layer II).
float dequantise(std::uint32_t code, int steps) {
  return (2.0f * static_cast<float>(code) + 1.0f - static_cast<float>(steps)) / static_cast<float>(steps);
}

}  // namespace

void decodeLayer1(BitReader& reader, const FrameHeader& header, int decodedSubbands, const DecoderTables& tables,
                  SubbandSamples& samples) {
  const int channels = header.channels();
  const int bound = std::min(jointStereoBound(header), 32);
  std::array<std::array<int, 32>, 2> allocation{};
  for (int subband = 0; subband < 32; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (subband < bound || channel == 0) {
        allocation[channel][subband] = static_cast<int>(reader.read(4));
      } else {
        allocation[channel][subband] = allocation[0][subband];
      }
    }
  }
  // Allocation 15 is forbidden; it is read as no allocation so that the frame stays parseable.
  for (auto& channel : allocation) { std::replace(channel.begin(), channel.end(), 15, 0); }
  std::array<std::array<float, 32>, 2> scale{};
  for (int subband = 0; subband < 32; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (allocation[channel][subband] != 0) { scale[channel][subband] = tables.layer12ScaleFactors[reader.read(6)]; }
    }
  }
  clearSamples(samples, 12);
  for (int slot = 0; slot < 12; ++slot) {
    for (int subband = 0; subband < 32; ++subband) {
      std::uint32_t code = 0;
      for (int channel = 0; channel < channels; ++channel) {
        const int bits = allocation[channel][subband] + 1;
        if (bits == 1) { continue; }
        // Above the bound one code serves both channels, each with its own scale factor.
        if (subband < bound || channel == 0) { code = reader.read(bits); }
        if (subband < decodedSubbands) {
          samples.values[channel][slot][subband] = dequantise(code, (1 << bits) - 1) * scale[channel][subband];
        }
      }
    }
  }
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
  const AllocationTable& table = kAllocationTables[static_cast<std::size_t>(layer2AllocationTable(header))];
  const int channels = header.channels();
  const int limit = table.subbandLimit;
  const int bound = std::min(jointStereoBound(header), limit);
  decodedSubbands = std::min(decodedSubbands, limit);

  std::array<std::array<int, 32>, 2> steps{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (subband < bound || channel == 0) {
        steps[channel][subband] = table.steps[subband][reader.read(table.allocationBits[subband])];
      } else {
        steps[channel][subband] = steps[0][subband];
      }
    }
  }
  std::array<std::array<int, 32>, 2> selection{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (steps[channel][subband] != 0) { selection[channel][subband] = static_cast<int>(reader.read(2)); }
    }
  }
  // Scale factors of the three parts of 12 slots; scfsi says which are transmitted (2.4.2.6).
  std::array<std::array<std::array<float, 3>, 32>, 2> scale{};
  for (int subband = 0; subband < limit; ++subband) {
    for (int channel = 0; channel < channels; ++channel) {
      if (steps[channel][subband] == 0) { continue; }
      auto& parts = scale[channel][subband];
      auto next = [&] { return tables.layer12ScaleFactors[reader.read(6)]; };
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

  clearSamples(samples, 36);
  std::array<std::uint32_t, 3> codes{};
  for (int granule = 0; granule < 12; ++granule) {
    const int part = granule / 4;
    for (int subband = 0; subband < limit; ++subband) {
      for (int channel = 0; channel < channels; ++channel) {
        const int levels = steps[channel][subband];
        if (levels == 0) { continue; }
        // Above the bound both channels share the codes (intensity stereo).
        if (subband >= bound && channel == 1) {
          if (subband < decodedSubbands) {
            for (int i = 0; i < 3; ++i) {
              samples.values[1][granule * 3 + i][subband] = dequantise(codes[i], levels) * scale[1][subband][part];
            }
          }
          continue;
        }
        if (levels == 3 || levels == 5 || levels == 9) {
          const int bits = levels == 3 ? 5 : (levels == 5 ? 7 : 10);
          const std::uint32_t group = reader.read(bits);
          const auto& triple =
              levels == 3 ? tables.grouping3[group] : (levels == 5 ? tables.grouping5[group] : tables.grouping9[group]);
          for (int i = 0; i < 3; ++i) { codes[i] = triple[i]; }
        } else {
          const int bits = std::bit_width(static_cast<unsigned>(levels));
          for (int i = 0; i < 3; ++i) { codes[i] = reader.read(bits); }
        }
        if (subband < decodedSubbands) {
          for (int i = 0; i < 3; ++i) {
            samples.values[channel][granule * 3 + i][subband] =
                dequantise(codes[i], levels) * scale[channel][subband][part];
          }
        }
      }
    }
  }
}

}  // namespace mpeg
