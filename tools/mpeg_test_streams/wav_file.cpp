// 16-bit PCM WAV reading and writing (canonical RIFF layout) for the MPEG test-stream tools.
#include "wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace mpeg_tools {
namespace {

// Converts between interleaved 16-bit samples and WAV files through a byte buffer that holds the
// whole file. Writing emits a fixed 44-byte header followed by the samples; reading walks the
// chunks, so it also accepts files with additional chunks. Both directions go through the
// little-endian helpers and so do not depend on the host's byte order.
void putLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) { out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF)); }
}

std::uint32_t getLittleEndian(const std::vector<char>& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    // The cast to an unsigned byte stops bytes from 0x80 up from being sign-extended over the
    // bytes already gathered.
    value = (value << 8) | static_cast<std::uint8_t>(in[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

bool writeWav(const std::string& path, const WavAudio& audio) {
  const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
  std::vector<char> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes: 44 header bytes minus 8 is 36.
  putLittleEndian(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, static_cast<std::uint32_t>(audio.channels), 2);
  putLittleEndian(out, static_cast<std::uint32_t>(audio.sampleRate), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(audio.sampleRate * audio.channels * 2), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(audio.channels * 2), 2);
  putLittleEndian(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  putLittleEndian(out, dataBytes, 4);
  for (const std::int16_t sample : audio.samples) { putLittleEndian(out, static_cast<std::uint16_t>(sample), 2); }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

std::optional<WavAudio> readWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and is refused here too.
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavAudio audio;
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::uint32_t size = getLittleEndian(in, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than the file holds ends the walk; what was gathered before
    // it is kept.
    if (body + size > in.size()) { break; }
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
      // Accepts plain PCM (format tag 1) with 16 bits per sample and nothing else.
      if (getLittleEndian(in, body, 2) != 1 || getLittleEndian(in, body + 14, 2) != 16) { return std::nullopt; }
      audio.channels = static_cast<int>(getLittleEndian(in, body + 2, 2));
      audio.sampleRate = static_cast<int>(getLittleEndian(in, body + 4, 4));
    } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        audio.samples.push_back(static_cast<std::int16_t>(getLittleEndian(in, body + i, 2)));
      }
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body
    // advances by 6.
    at = body + size + (size & 1);
  }
  // Also catches a file without a usable format chunk, since both fields then still hold 0.
  if (audio.channels < 1 || audio.channels > 2 || audio.sampleRate <= 0) { return std::nullopt; }
  return audio;
}

}  // namespace mpeg_tools
