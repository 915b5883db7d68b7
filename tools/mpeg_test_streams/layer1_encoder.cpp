// mpeg-layer1-encode: a small MPEG-1 Layer I encoder that makes test streams for the decoder (common encoders
// do not write Layer I). Polyphase analysis of ISO/IEC 11172-3 2.4.3.2 / Annex C, scale factors, a greedy bit
// allocation by peak level, optional joint stereo (intensity above a bound), padding and the CRC-16 check word.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "mpeg/tables.h"
#include "wav_file.h"

namespace {

class BitWriter {
 public:
  // Appends the low `bits` bits of value, highest bit first. Bytes start at zero, so the unused
  // tail of the last one reads as 0: on an empty writer, put(5, 3) leaves 0xA0.
  void put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (bitCount_ % 8 == 0) { bytes_.push_back(0); }
      if (((value >> i) & 1) != 0) {
        bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (0x80 >> (bitCount_ % 8)));
      }
      ++bitCount_;
    }
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t bitCount_ = 0;
};

// CRC-16 with the polynomial 0x8005 (ISO/IEC 11172-3 2.4.3.1), continued over `bitCount` bits from `firstBit`.
std::uint32_t updateCrc(std::uint32_t crc, const std::vector<std::uint8_t>& bytes, std::size_t firstBit,
                        std::size_t bitCount) {
  // Bits are numbered from the top of each byte, so bit 16 is the highest bit of bytes[2]. Passing
  // the result in again as `crc` continues the sum across a gap.
  for (std::size_t i = firstBit; i < firstBit + bitCount; ++i) {
    const std::uint32_t bit = (bytes[i / 8] >> (7 - i % 8)) & 1;
    const std::uint32_t top = (crc >> 15) & 1;
    crc = (crc << 1) & 0xFFFF;
    if ((top ^ bit) != 0) { crc ^= 0x8005; }
  }
  return crc;
}

// Polyphase analysis of one channel: 32 new samples in, 32 subband samples out.
class Analysis {
 public:
  Analysis() {
    for (int k = 0; k < 32; ++k) {
      for (int i = 0; i < 64; ++i) { matrix_[k][i] = std::cos((2 * k + 1) * (i - 16) * std::numbers::pi / 64.0); }
    }
  }
  void run(const double* input, double* subbands) {
    // The newest sample sits at index 0 and older ones move up by 32. Source and target overlap,
    // so the copy has to run from the end.
    std::copy_backward(history_.begin(), history_.end() - 32, history_.end());
    for (int i = 0; i < 32; ++i) { history_[31 - i] = input[i]; }
    std::array<double, 64> y{};
    for (int i = 0; i < 64; ++i) {
      for (int j = 0; j < 8; ++j) {
        // The analysis window C[i] of Table C.1 is the synthesis window D[i] of Table B.3 divided by 32.
        y[i] += mpeg::kSynthesisWindow[i + 64 * j] / 65536.0 / 32.0 * history_[i + 64 * j];
      }
    }
    for (int k = 0; k < 32; ++k) {
      double sum = 0.0;
      for (int i = 0; i < 64; ++i) { sum += matrix_[k][i] * y[i]; }
      subbands[k] = sum;
    }
  }

 private:
  std::array<double, 512> history_{};
  std::array<std::array<double, 64>, 32> matrix_{};
};

// Like Layer II encoders, the two highest subbands (above 20.7 kHz at 44.1 kHz) are left empty.
constexpr int kCodedSubbands = 30;

struct Settings {
  int bitRate = 192;
  int mode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
  int modeExtension = 0;
  bool crc = false;
};

// Three steps halve the value: index 0 is 2.0, index 3 is 1.0 and index 6 is 0.5.
double scaleFactorValue(int index) { return std::exp2(1.0 - index / 3.0); }

// Searches from the smallest factor upwards and takes the first that is not below the peak, so
// samples divided by it stay within -1..1 for peaks up to 2.0. A peak of 0.5 gives index 6, since
// index 7 is only about 0.397; silence gives 62.
int scaleFactorIndex(double peak) {
  int index = 62;
  while (index > 0 && scaleFactorValue(index) < peak) { --index; }
  return index;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: mpeg-layer1-encode KBITS [stereo|joint0|joint1|joint2|joint3|dual] [crc] IN.wav OUT.mp1\n";
    return 2;
  }
  const char* inputPath = argv[argc - 2];
  const char* outputPath = argv[argc - 1];
  const auto audio = mpeg_tools::readWav(inputPath);
  if (!audio) {
    std::cerr << "mpeg-layer1-encode: cannot read " << inputPath << "\n";
    return 1;
  }
  Settings settings;
  settings.bitRate = std::atoi(argv[1]);
  // A mono file is always coded as single channel, because the dual and joint options below are
  // accepted only with two channels. "stereo" matches no branch and simply leaves mode 0.
  settings.mode = audio->channels == 1 ? 3 : 0;
  for (int i = 2; i < argc - 2; ++i) {
    const std::string option = argv[i];
    if (option == "crc") {
      settings.crc = true;
    } else if (option == "dual" && audio->channels == 2) {
      settings.mode = 2;
    } else if (option.rfind("joint", 0) == 0 && option.size() == 6 && audio->channels == 2) {
      settings.mode = 1;
      settings.modeExtension = option[5] - '0';
    }
  }
  const auto& rates = mpeg::kBitRates[1][3];
  // The search skips entry 0 and stops at the last entry, so a rate that is not listed yields the
  // last index and is refused by the check below. The frequency search signals a miss in the same
  // way.
  const auto rateIndex = std::find(rates.begin() + 1, rates.end() - 1, settings.bitRate) - rates.begin();
  const auto& frequencies = mpeg::kSamplingFrequencies[1];
  const auto frequencyIndex =
      std::find(frequencies.begin(), frequencies.end() - 1, audio->sampleRate) - frequencies.begin();
  if (rateIndex >= 15 || frequencyIndex >= 3) {
    std::cerr << "mpeg-layer1-encode: unsupported bit rate or sampling frequency\n";
    return 2;
  }

  const int channels = audio->channels;
  // Subbands from the bound upwards share one set of samples between both channels. joint0 gives
  // bound 4 and joint3 gives 16; the other modes use 32, which leaves no subband shared.
  const int bound = settings.mode == 1 ? (settings.modeExtension + 1) * 4 : 32;
  // Samples left over after the last whole block of 384 per channel are not coded.
  const std::size_t frames = audio->samples.size() / static_cast<std::size_t>(channels) / 384;
  std::array<Analysis, 2> analysis;
  std::ofstream out(outputPath, std::ios::binary);
  int paddingRest = 0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // Subband samples [channel][slot][subband], in units of full scale.
    std::array<std::array<std::array<double, 32>, 12>, 2> s{};
    for (int slot = 0; slot < 12; ++slot) {
      for (int channel = 0; channel < channels; ++channel) {
        double input[32];
        for (int i = 0; i < 32; ++i) {
          const std::size_t sample = (frame * 384 + static_cast<std::size_t>(slot * 32 + i)) * channels + channel;
          input[i] = audio->samples[sample] / 32768.0;
        }
        analysis[channel].run(input, s[channel][slot].data());
      }
    }
    // Joint stereo codes the channel mean above the bound.
    std::array<std::array<double, 12>, 32> joint{};
    std::array<std::array<double, 3>, 32> peak{};  // [subband][channel 0, 1, joint]
    for (int subband = 0; subband < 32; ++subband) {
      for (int slot = 0; slot < 12; ++slot) {
        for (int channel = 0; channel < channels; ++channel) {
          peak[subband][channel] = std::max(peak[subband][channel], std::abs(s[channel][slot][subband]));
        }
        if (channels == 2) {
          joint[subband][slot] = 0.5 * (s[0][slot][subband] + s[1][slot][subband]);
          peak[subband][2] = std::max(peak[subband][2], std::abs(joint[subband][slot]));
        }
      }
    }

    const int slotBytes = 12000 * settings.bitRate / audio->sampleRate;
    paddingRest += 12000 * settings.bitRate % audio->sampleRate;
    const int padding = paddingRest >= audio->sampleRate ? 1 : 0;
    paddingRest -= padding * audio->sampleRate;
    const int frameBits = (slotBytes + padding) * 32;
    // What remains for scale factors and samples once the header, the check word and the 4-bit
    // allocation fields are paid for. An unpadded stereo frame of 52 slots has 1664 - 32 - 256 =
    // 1376 bits.
    int budget = frameBits - 32 - (settings.crc ? 16 : 0) - 4 * (bound * channels + (32 - bound));

    // Greedy allocation: give the next bit to the coded signal with the highest peak left above its step size.
    std::array<std::array<int, 32>, 2> bits{};  // bits per sample, 0 or 2..15
    for (;;) {
      int bestSubband = -1;
      int bestChannel = 0;
      double bestLevel = -1e9;
      int bestCost = 0;
      for (int subband = 0; subband < kCodedSubbands; ++subband) {
        const bool shared = subband >= bound;
        for (int channel = 0; channel < (shared ? 1 : channels); ++channel) {
          const double level = shared ? peak[subband][2] : peak[subband][channel];
          const int current = bits[channel][subband];
          if (level < 1e-6 || current == 15) { continue; }
          const int scaleBits = 6 * (shared ? channels : 1);
          // One more bit costs 12, one for each slot. Opening a subband starts at 2 bits, so it
          // costs 24 plus its 6-bit scale factor, or two scale factors when shared, as each
          // channel keeps its own.
          const int cost = current == 0 ? scaleBits + 24 : 12;
          const double remaining = 20.0 * std::log10(level) - 6.02 * current;
          // Each bit already granted lowers the level by about 6 dB. Signals that no longer fit
          // the budget are passed over, so 20 remaining bits can still refine an open subband but
          // cannot open another.
          if (cost <= budget && remaining > bestLevel) {
            bestLevel = remaining;
            bestSubband = subband;
            bestChannel = channel;
            bestCost = cost;
          }
        }
      }
      if (bestSubband < 0 || bestLevel < -100.0) { break; }
      budget -= bestCost;
      int& current = bits[bestChannel][bestSubband];
      current = current == 0 ? 2 : current + 1;
      // The second channel mirrors a shared allocation so that the scale factor loop, which runs
      // over both channels, writes a factor for each.
      if (bestSubband >= bound) { bits[1][bestSubband] = current; }
    }

    BitWriter writer;
    writer.put(0xFFF, 12);
    writer.put(1, 1);  // MPEG-1
    writer.put(3, 2);  // Layer I
    writer.put(settings.crc ? 0 : 1, 1);
    writer.put(static_cast<std::uint32_t>(rateIndex), 4);
    writer.put(static_cast<std::uint32_t>(frequencyIndex), 2);
    writer.put(static_cast<std::uint32_t>(padding), 1);
    writer.put(0, 1);
    writer.put(static_cast<std::uint32_t>(settings.mode), 2);
    writer.put(static_cast<std::uint32_t>(settings.modeExtension), 2);
    writer.put(0, 4);  // copyright, original, emphasis
    // Holds the check word's place until the allocation behind it is known.
    if (settings.crc) { writer.put(0, 16); }
    for (int subband = 0; subband < 32; ++subband) {
      for (int channel = 0; channel < (subband >= bound ? 1 : channels); ++channel) {
        // The field stores bits minus one: 2 bits become 1 and 15 bits become 14, while 0 marks an
        // empty subband. Subbands 30 and 31 still get their field although they carry no samples.
        const int allocation = bits[channel][subband] == 0 ? 0 : bits[channel][subband] - 1;
        writer.put(static_cast<std::uint32_t>(allocation), 4);
      }
    }
    std::array<std::array<int, 32>, 2> scaleIndex{};
    for (int subband = 0; subband < 32; ++subband) {
      for (int channel = 0; channel < channels; ++channel) {
        if (bits[channel][subband] != 0) {
          scaleIndex[channel][subband] = scaleFactorIndex(peak[subband][channel]);
          writer.put(static_cast<std::uint32_t>(scaleIndex[channel][subband]), 6);
        }
      }
    }
    for (int slot = 0; slot < 12; ++slot) {
      for (int subband = 0; subband < 32; ++subband) {
        const bool shared = subband >= bound;
        for (int channel = 0; channel < (shared ? 1 : channels); ++channel) {
          const int nb = bits[channel][subband];
          if (nb == 0) { continue; }
          // Inverse of the dequantisation (2v - steps + 1) / steps of a quantiser with 2^nb - 1 steps.
          const int steps = (1 << nb) - 1;
          // Shared samples are normalised by the peak of the channel mean, while the factors
          // written above come from each channel's own peak and so restore separate loudness.
          const double scale = shared ? scaleFactorValue(scaleFactorIndex(peak[subband][2]))
                                      : scaleFactorValue(scaleIndex[channel][subband]);
          const double value = (shared ? joint[subband][slot] : s[channel][slot][subband]) / scale;
          // With nb = 2 there are 3 steps: 0 maps to code 1, while 1 rounds to 3 and is clamped to
          // 2. The clamp also keeps the all-ones code out of the stream.
          const long code = std::lround((value * steps + steps - 1) / 2.0);
          writer.put(static_cast<std::uint32_t>(std::clamp(code, 0L, static_cast<long>(steps - 1))), nb);
        }
      }
    }
    auto& bytes = writer.bytes();
    // Budget left unspent becomes zero bytes, giving the frame the length its header implies.
    bytes.resize(static_cast<std::size_t>(frameBits / 8), 0);
    if (settings.crc) {
      const std::size_t allocationBits = 4 * static_cast<std::size_t>(bound * channels + (32 - bound));
      // The check word covers the header's last 16 bits and the bit allocation behind the check word.
      const std::uint32_t crc = updateCrc(updateCrc(0xFFFF, bytes, 16, 16), bytes, 48, allocationBits);
      bytes[4] = static_cast<std::uint8_t>(crc >> 8);
      bytes[5] = static_cast<std::uint8_t>(crc & 0xFF);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return out ? 0 : 1;
}
