// Synthetic MP3 files for the key detection tests.
#include "synthetic_mp3.h"

#include <cstdint>

namespace testing_support {
namespace {

// Builds a byte string with the frame structure of a 128 kbit/s MPEG-1 Layer III stream and
// pseudo-random bytes as payload. syntheticMp3 first writes the whole run of frames and then puts
// the chosen wrapper in front of it; appendLittleEndian32 supplies the RIFF sizes and the blank
// size field of the ID3v2 text frame. Equal shapes give equal bytes, since the payload generator
// starts from the seed.
void appendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string syntheticMp3(const SyntheticMp3& shape) {
  std::string audio;
  std::uint32_t random = shape.seed;
  const bool rate48k = shape.sampleRate == 48000;
  long long remainder = 0;
  for (int frame = 0; frame < shape.frames; ++frame) {
    // Padding as an encoder sets it: whenever the fractional bytes add up.
    const long long numerator = 144LL * 128000;
    // 18432000 / 44100 is 417 with 42300 left over, so the first frame has 417 bytes; the second
    // reaches 84600, is padded to 418 and carries 40500 on. At 48000 Hz the division is exact and
    // no frame is padded.
    remainder += numerator % shape.sampleRate;
    const bool padding = remainder >= shape.sampleRate;
    if (padding) remainder -= shape.sampleRate;
    const int length = static_cast<int>(numerator / shape.sampleRate) + (padding ? 1 : 0);
    // Sync, MPEG-1, Layer III, no CRC; 128 kbit/s; joint stereo, original.
    audio.push_back(static_cast<char>(0xFF));
    audio.push_back(static_cast<char>(0xFB));
    // The padding bit must agree with length, because a reader computes the place of the next
    // header from this byte.
    audio.push_back(static_cast<char>(0x90 | (rate48k ? 0x04 : 0x00) | (padding ? 0x02 : 0x00)));
    audio.push_back(static_cast<char>(0x44 | ((frame % 4) << 4)));
    for (int i = 4; i < length; ++i) {
      random = random * 1103515245u + 12345u;
      audio.push_back(static_cast<char>((random >> 16) & 0xFF));
    }
  }
  std::string file;
  switch (shape.wrapper) {
    case SyntheticMp3::Wrapper::None: return audio;
    case SyntheticMp3::Wrapper::Id3v2: {
      std::string frameBody = std::string(1, '\0') + "synthetic";
      std::string body = "TIT2";
      appendLittleEndian32(body, 0);
      body[4 + 3] = static_cast<char>(frameBody.size());  // big-endian size in v2.3
      body += std::string(2, '\0') + frameBody + std::string(static_cast<std::size_t>(shape.tagPadding), '\0');
      const auto size = static_cast<std::uint32_t>(body.size());
      file = "ID3";
      file += std::string("\x03\x00\x00", 3);
      // The tag size leaves out the 10-byte tag header and has 7 bits in each byte: a body of 620
      // bytes is stored as 0, 0, 4, 108.
      for (int shift : {21, 14, 7, 0}) file.push_back(static_cast<char>((size >> shift) & 0x7F));
      return file + body + audio;
    }
    case SyntheticMp3::Wrapper::Riff: {
      std::string format("\x55\x00\x02\x00\x44\xAC\x00\x00\x00\x3E\x00\x00\x01\x00\x00\x00", 16);
      std::string chunks = "WAVEfmt ";
      appendLittleEndian32(chunks, static_cast<std::uint32_t>(format.size()));
      chunks += format + "data";
      appendLittleEndian32(chunks, static_cast<std::uint32_t>(audio.size()));
      chunks += audio;
      file = "RIFF";
      appendLittleEndian32(file, static_cast<std::uint32_t>(chunks.size()));
      return file + chunks;
    }
  }
  return audio;
}

}  // namespace testing_support
