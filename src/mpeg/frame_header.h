// Frame header fields, their parsing and the frame sizes derived from them (ISO/IEC 11172-3 2.4.1.3, 2.4.2.3).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace mpeg {

enum LayerCode : std::int32_t { kLayerReserved = 0, kLayer3 = 1, kLayer2 = 2, kLayer1 = 3 };
enum Mode : std::int32_t { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kSingleChannel = 3 };

struct FrameHeader {
  std::int32_t version = 0;     // 1 MPEG-1, 0 MPEG-2 low sampling frequencies
  std::int32_t layer = 0;       // LayerCode
  std::int32_t protection = 0;  // 0: a 16-bit check word follows the header
  std::int32_t bitRateIndex = 0;
  std::int32_t samplingIndex = 0;
  std::int32_t padding = 0;
  std::int32_t privateBit = 0;
  std::int32_t mode = 0;  // Mode
  std::int32_t modeExtension = 0;
  std::int32_t copyright = 0;
  std::int32_t original = 0;
  std::int32_t emphasis = 0;
  std::int32_t bitRate = 0;            // kbit/s, 0 for indices 0 (free format) and 15
  std::int32_t samplingFrequency = 0;  // Hz, 0 for the reserved index

  int channels() const { return mode == kSingleChannel ? 1 : 2; }
};

// True when the two bytes start a frame: 0xFF and a byte whose four high bits are set. The 2.5 extension
// (sync of eleven bits only) does not pass.
bool isFrameSync(std::span<const std::uint8_t> bytes);

// Parses the four header bytes at the start of `bytes`; fails without a frame sync or with fewer than four bytes.
std::optional<FrameHeader> parseFrameHeader(std::span<const std::uint8_t> bytes);

// True when the header describes a frame this decoder can decode: a layer, a bit rate and a sampling
// frequency from the tables (free format and the reserved indices are refused).
bool isDecodable(const FrameHeader& header);

// Frame length without the padding slot: Layer I (12000 * kbit/s / Hz) * 4, Layers II and III
// 144000 * kbit/s / Hz, halved for MPEG-2 Layer III. Only for decodable headers.
int frameBytesWithoutPadding(const FrameHeader& header);
// The padding slot: 4 bytes in Layer I, 1 byte otherwise.
int paddingSlotBytes(const FrameHeader& header);
// Samples per channel of one frame at full rate: 384, 1152 or 576 (MPEG-2 Layer III).
int samplesPerFrame(const FrameHeader& header);

}  // namespace mpeg
