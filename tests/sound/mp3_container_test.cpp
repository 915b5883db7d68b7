// Where the audio of an MP3 file starts and what its tags say, and the
// encoder's information frame.
#include "sound/mp3_container.h"

#include <gtest/gtest.h>

#include "sound/sound_fixtures.h"
#include "synthetic_mp3.h"

namespace sound {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string little32(std::uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

std::string chunk(const std::string& id, const std::string& body) {
  return id + little32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(Mp3Container, TagsAndWrapping) {
  const std::string audio = testing_support::syntheticMp3({});

  // An ID3v2 tag whose size says 0x1000: the audio starts at 0x100A.
  std::string id3v2 = std::string("ID3\x03\x00\x00\x00\x00\x20\x00", 10) + std::string(0x1000, '\0') + audio;
  MemoryReader tagged(bytesOf(id3v2));
  Mp3Container container = readMp3Container(tagged);
  EXPECT_EQ(container.dataOffset, 0x100Au);
  EXPECT_EQ(container.dataBytes, audio.size());

  // An ID3v1 tag at the end: its texts without trailing blanks.
  std::string id3v1 = audio + "TAG" + std::string("Title") + std::string(25, ' ') + "Artist" + std::string(24, '\0') +
                      std::string(128 - 63, '\0');
  MemoryReader tail(bytesOf(id3v1));
  container = readMp3Container(tail);
  EXPECT_EQ(container.dataOffset, 0u);
  EXPECT_EQ(container.dataBytes, audio.size());
  EXPECT_EQ(container.title, "Title");
  EXPECT_EQ(container.artist, "Artist");

  // RIFF: an odd-sized chunk taken without its pad byte, the data chunk,
  // then the INFO list after it.
  const std::string info =
      chunk("LIST", "INFO" + chunk("INAM", std::string("Song\0", 5) + '\0') + chunk("IART", "Band"));
  std::string riff = "RIFF" + little32(0) + "RMP3" + chunk("fmt ", std::string(15, 'f')) + chunk("data", audio) + info;
  MemoryReader wrapped(bytesOf(riff));
  container = readMp3Container(wrapped);
  EXPECT_EQ(container.dataOffset, 12u + 8 + 15 + 8);
  EXPECT_EQ(container.dataBytes, audio.size());
  EXPECT_EQ(container.title, "Song");
  EXPECT_EQ(container.artist, "Band");

  // A RIFF file cut inside its chunks gives what was found.
  const std::string cut = riff.substr(0, 30);
  MemoryReader broken(bytesOf(cut));
  container = readMp3Container(broken);
  EXPECT_TRUE(container.title.empty());
}

TEST(Mp3Container, EncoderFrameOfLame) {
  const std::optional<std::string> music = testing_support::testMusicMp3();
  if (!music) GTEST_SKIP() << "no lame to encode the test music";
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables();
  const std::optional<mpeg::FirstFrame> first = decoder->findFirstFrame(bytesOf(*music));
  ASSERT_TRUE(first);
  const std::optional<EncoderInfoFrame> info =
      readEncoderInfoFrame(bytesOf(*music).subspan(first->offset), first->header);
  ASSERT_TRUE(info);
  // lame 3.100 at 44.1 kHz: 576 samples of delay; 1.5 s make 58 frames.
  EXPECT_EQ(info->encoderDelay, 576);
  ASSERT_TRUE(info->frameCount);
  ASSERT_TRUE(info->encoderPadding);
  EXPECT_EQ(*info->frameCount * 1152 - 576 - *info->encoderPadding, 66150u);
}

}  // namespace
}  // namespace sound
