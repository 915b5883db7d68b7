// The demo game's music on the real SDL backend (the dummy audio driver
// where there is no sound card): the MP3 stream player keeps the device fed
// without a gap, and MIDI music renders on the device's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/codecs/library_codecs.h"
#include "platform/sdl/sdl_platform.h"
#include "sound/media_command.h"
#include "sound/mp3_stream_player.h"
#include "support/game_folder.h"

namespace sound {
namespace {

const std::string kDemoFolder = std::string(MONOGATARI_SOURCE_DIR) + "/examples/demo";

class SdlMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  platform::SdlPlatform platform_;
  platform::LibraryCodecs codecs_{platform::ffmpeg::MovieClock::RealTime};
  Mixer mixer_{platform_};
};

TEST_F(SdlMusicTest, DemoMp3PlaysWithoutUnderruns) {
  PcmOutput output(mixer_, codecs_);
  Mp3StreamPlayer player;
  player.setSink(&output);
  player.setCallback([](int, int) {});
  Mp3TrackInfo info;
  ASSERT_TRUE(player.open(kDemoFolder + "/bgm.mp3", info));
  if (!player.play()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(player.state(), PlayerState::Playing);
  EXPECT_GT(output.playedMilliseconds(), 2500);
  EXPECT_EQ(output.underruns(), 0);
  EXPECT_TRUE(player.close());
}

TEST_F(SdlMusicTest, DemoMidiRendersOnTheDeviceThread) {
  assets::GameFolderResolver folder(kDemoFolder);
  SoundFiles files(folder);
  MediaCommand media(mixer_, codecs_, files, "/usr/share/sounds/sf2/TimGM6mb.sf2");
  ASSERT_EQ(media.send("open \"bgm.mid\" type sequencer alias MUSIC"), 0);
  ASSERT_EQ(media.send("play MUSIC from 0"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<MediaDeviceStatus> devices = media.devices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_TRUE(devices[0].playing);
  EXPECT_GT(devices[0].positionMilliseconds, 300);
  EXPECT_EQ(media.send("close MUSIC"), 0);
}

}  // namespace
}  // namespace sound
