// Frame header parsing and frame-size arithmetic (ISO/IEC 11172-3 2.4.1.3, 2.4.2.3; ISO/IEC 13818-3 2.4.2.3).
#include "mpeg/frame_header.h"

#include "mpeg/tables.h"

namespace mpeg {

// Turns four header bytes into a FrameHeader and derives frame sizes from it. parseFrameHeader
// checks the sync through isFrameSync, splits the word into fields and looks up the rates, so
// reserved indices still parse but leave a zero rate. isDecodable must accept the header before
// frameBytesWithoutPadding divides by its sampling frequency.
bool isFrameSync(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xF0) == 0xF0;
}

std::optional<FrameHeader> parseFrameHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || !isFrameSync(bytes)) { return std::nullopt; }
  const std::uint32_t word =
      (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
  auto field = [word](int shift, int bits) { return static_cast<std::int32_t>((word >> shift) & ((1u << bits) - 1)); };
  FrameHeader header;
  header.version = field(19, 1);
  header.layer = field(17, 2);
  header.protection = field(16, 1);
  header.bitRateIndex = field(12, 4);
  header.samplingIndex = field(10, 2);
  header.padding = field(9, 1);
  header.privateBit = field(8, 1);
  header.mode = field(6, 2);
  header.modeExtension = field(4, 2);
  header.copyright = field(3, 1);
  header.original = field(2, 1);
  header.emphasis = field(0, 2);
  // Field widths of 1, 2 and 4 bits match table dimensions of 2, 4 and 16, so no index needs a
  // range check.
  header.bitRate = kBitRates[header.version][header.layer][header.bitRateIndex];
  header.samplingFrequency = kSamplingFrequencies[header.version][header.samplingIndex];
  return header;
}

bool isDecodable(const FrameHeader& header) {
  return header.layer != kLayerReserved && header.bitRate != 0 && header.samplingFrequency != 0;
}

int frameBytesWithoutPadding(const FrameHeader& header) {
  // Dividing before the multiplication keeps whole 4-byte slots: 32 kbit/s at 44100 Hz gives 8 * 4
  // = 32, not 34.
  if (header.layer == kLayer1) { return 12000 * header.bitRate / header.samplingFrequency * 4; }
  const int bytes = 144000 * header.bitRate / header.samplingFrequency;
  // MPEG-2 Layer III at 64 kbit/s and 22050 Hz: 417 / 2 = 208.
  return header.layer == kLayer3 && header.version == 0 ? bytes / 2 : bytes;
}

int paddingSlotBytes(const FrameHeader& header) { return header.layer == kLayer1 ? 4 : 1; }

int samplesPerFrame(const FrameHeader& header) {
  if (header.layer == kLayer1) { return 384; }
  return header.layer == kLayer3 && header.version == 0 ? 576 : 1152;
}

}  // namespace mpeg
