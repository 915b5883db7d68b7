// Where the MPEG audio of an MP3 file lies and what its tags say: an ID3v1
// tag at the end, an ID3v2 tag at the start, or RIFF wrapping (a "data"
// chunk, an INFO list with INAM and IART); and the encoder's Xing/Info frame
// with LAME's encoder delay and padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "mpeg/mpeg_audio_decoder.h"

namespace sound {

// Random access to the bytes of a file.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  virtual std::uint64_t size() const = 0;
  // Reads up to out.size() bytes at `offset`; returns how many it read.
  virtual std::size_t read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

struct Mp3Container {
  std::uint64_t dataOffset = 0;
  std::uint64_t dataBytes = 0;
  std::string title;   // at most 127 bytes, as stored
  std::string artist;  // at most 127 bytes, as stored
};

Mp3Container readMp3Container(ByteReader& file);

// What the first frame of a stream says when it is the encoder's Xing or
// Info frame, which carries no sound.
struct EncoderInfoFrame {
  // Frames of sound in the stream, this one not counted.
  std::optional<std::uint32_t> frameCount;
  // Samples per channel to drop at the start and at the end (LAME's tag),
  // when the file has them.
  std::optional<int> encoderDelay;
  std::optional<int> encoderPadding;
};

std::optional<EncoderInfoFrame> readEncoderInfoFrame(std::span<const std::uint8_t> frame,
                                                     const mpeg::FrameHeader& header);

}  // namespace sound
