// Tags and wrapping of MP3 files (ID3v1, ID3v2, RIFF) and the encoder's
// information frame (Xing/Info with LAME's extension).
#include "sound/mp3_container.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sound {
namespace {

// Finds the range of MPEG audio in a file and its title and artist, and separately reads the
// encoder's information frame. readMp3Container starts with the whole file, takes off an ID3v1
// tag, then either skips an ID3v2 tag or walks the RIFF chunks, whose names replace those from
// ID3v1. readEncoderInfoFrame works on one frame whose header the caller has already parsed. Tag
// and chunk sizes come from the file, so they are checked against the bytes that are there.
std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

// A 30-byte ID3v1 field without its trailing blanks and terminators; the
// first byte always stays.
std::string id3v1Text(const std::uint8_t* field) {
  std::size_t length = 30;
  while (length > 1 && (field[length - 1] == ' ' || field[length - 1] == '\0')) --length;
  std::string text(reinterpret_cast<const char*>(field), length);
  return text.substr(0, text.find('\0'));
}

// Reads the INFO list at `offset` for INAM and IART.
void readRiffInfo(ByteReader& file, std::uint64_t offset, std::uint32_t listBytes, Mp3Container& container) {
  std::array<std::uint8_t, 4> listType{};
  if (listBytes < 4 || file.read(offset, listType) != 4 || std::memcmp(listType.data(), "INFO", 4) != 0) return;
  std::uint64_t position = offset + 4;
  std::uint64_t remaining = listBytes - 4;
  // An entry needs its 8-byte header and at least one byte of text, so a shorter rest ends the
  // list.
  while (remaining >= 9) {
    std::array<std::uint8_t, 8> header{};
    if (file.read(position, header) != 8) return;
    const std::uint32_t size = littleEndian32(header.data() + 4);
    std::string* target = std::memcmp(header.data(), "INAM", 4) == 0   ? &container.title
                          : std::memcmp(header.data(), "IART", 4) == 0 ? &container.artist
                                                                       : nullptr;
    if (target != nullptr) {
      std::array<std::uint8_t, 127> text{};
      // Longer texts are cut to 127 bytes, but the step below still uses the full size to reach
      // the next entry.
      const std::size_t wanted = std::min<std::size_t>(size, text.size());
      const std::size_t got = file.read(position + 8, std::span(text).first(wanted));
      *target = std::string(reinterpret_cast<const char*>(text.data()), got);
      *target = target->substr(0, target->find('\0'));
    }
    // The sum is made in 64 bits, so a size near the 32-bit limit cannot wrap to a small step.
    const std::uint64_t step = 8ULL + size;
    if (step > remaining) return;
    position += step;
    remaining -= step;
  }
}

void readRiff(ByteReader& file, Mp3Container& container) {
  // The chunks begin after "RIFF", the 4-byte size and the 4-byte form type.
  std::uint64_t position = 12;
  bool dataFound = false;
  // Every pass moves on by at least the 8 header bytes, so the walk ends when no full header is
  // left. Without a data chunk the range set by the caller stays.
  while (true) {
    std::array<std::uint8_t, 8> header{};
    if (file.read(position, header) != 8) return;
    const std::uint32_t size = littleEndian32(header.data() + 4);
    const std::uint64_t body = position + 8;
    if (!dataFound && std::memcmp(header.data(), "data", 4) == 0) {
      container.dataOffset = body;
      // A size that runs past the end of the file is cut to what remains after the chunk header.
      container.dataBytes = std::min<std::uint64_t>(size, file.size() > body ? file.size() - body : 0);
      dataFound = true;
    } else if (dataFound && std::memcmp(header.data(), "LIST", 4) == 0) {
      // Only the first LIST after the data is read; one that stands before the data is skipped
      // like any other chunk.
      readRiffInfo(file, body, size, container);
      return;
    }
    // Sizes are taken as they stand, without the pad byte of odd chunks.
    position = body + size;
  }
}

}  // namespace

std::size_t MemoryReader::read(std::uint64_t offset, std::span<std::uint8_t> out) {
  // Returning here also keeps the subtraction below from wrapping when the offset lies past the
  // end.
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::size_t>(out.size(), bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(out.data(), bytes_.data() + offset, count);
  return count;
}

Mp3Container readMp3Container(ByteReader& file) {
  Mp3Container container;
  container.dataBytes = file.size();
  if (file.size() >= 128) {
    std::array<std::uint8_t, 128> tail{};
    if (file.read(file.size() - 128, tail) == 128 && std::memcmp(tail.data(), "TAG", 3) == 0) {
      // The tag is taken off first, so the ID3v2 branch below subtracts its own tag from a range
      // that already stops before this one.
      container.dataBytes -= 128;
      container.title = id3v1Text(tail.data() + 3);
      container.artist = id3v1Text(tail.data() + 33);
    }
  }
  std::array<std::uint8_t, 12> head{};
  const std::size_t headBytes = file.read(0, head);
  if (headBytes >= 10 && std::memcmp(head.data(), "ID3", 3) == 0) {
    std::uint64_t tagBytes = 0;
    // Each size byte carries 7 bits, highest first: 0, 0, 2, 1 give 2 * 128 + 1 = 257. With the
    // 10-byte tag header, the audio then starts at 267.
    for (int index = 6; index < 10; ++index) tagBytes = tagBytes << 7 | (head[static_cast<std::size_t>(index)] & 0x7F);
    container.dataOffset = tagBytes + 10;
    // A tag that claims more than the file holds leaves zero bytes of audio instead of a wrapped,
    // huge count.
    container.dataBytes = container.dataBytes > container.dataOffset ? container.dataBytes - container.dataOffset : 0;
  } else if (headBytes == 12 && std::memcmp(head.data(), "RIFF", 4) == 0) {
    readRiff(file, container);
  }
  return container;
}

std::optional<EncoderInfoFrame> readEncoderInfoFrame(std::span<const std::uint8_t> frame,
                                                     const mpeg::FrameHeader& header) {
  if (header.layer != mpeg::kLayer3) return std::nullopt;
  // The tag stands where the side information ends (ISO/IEC 11172-3 2.4.1.7,
  // 13818-3 2.4.1.7): 32 or 17 bytes for MPEG-1, 17 or 9 for MPEG-2.
  const bool mono = header.mode == mpeg::kSingleChannel;
  const std::size_t sideInfo = header.version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  // The 4-byte frame header comes first, then a 2-byte checksum if protection is 0. An MPEG-1
  // stereo frame without a checksum has its tag at 4 + 32 = 36.
  const std::size_t at = 4 + (header.protection == 0 ? 2 : 0) + sideInfo;
  if (frame.size() < at + 8) return std::nullopt;
  const std::uint8_t* tag = frame.data() + at;
  if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0) return std::nullopt;
  EncoderInfoFrame info;
  // Flags: frame count, byte count, table of contents, quality; each present
  // field moves LAME's extension further.
  const std::uint32_t flags = bigEndian32(tag + 4);
  // With all four flags set and the tag at 36, this ends at 36 + 8 + 4 + 4 + 100 + 4 = 156.
  std::size_t lame = at + 8;
  if (flags & 1) info.frameCount = bigEndian32(tag + 8);
  if (flags & 1) lame += 4;
  if (flags & 2) lame += 4;
  if (flags & 4) lame += 100;
  if (flags & 8) lame += 4;
  // Encoder name (9), revision (1), low-pass (1), replay gain (8), flags
  // (1), bit rate (1), then delay and padding in 12 bits each.
  const auto named = [&](const char* name) { return std::memcmp(frame.data() + lame, name, 4) == 0; };
  // The length test must come before the name tests, which read at the same offset. With any other
  // encoder name, delay and padding stay unset while a frame count already read is kept.
  if (frame.size() >= lame + 24 && (named("LAME") || named("Lavc") || named("Lavf"))) {
    const std::uint8_t* gap = frame.data() + lame + 21;
    // The middle byte is shared, its high half ending the delay and its low half starting the
    // padding. Bytes 0x24, 0x04, 0x50 give a delay of 0x240 = 576 and a padding of 0x450 = 1104.
    info.encoderDelay = gap[0] << 4 | gap[1] >> 4;
    info.encoderPadding = (gap[1] & 0x0F) << 8 | gap[2];
  }
  return info;
}

}  // namespace sound
