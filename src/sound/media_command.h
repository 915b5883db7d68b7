// The media-command stand-in: the command texts the sound commands send
// ("open ... type waveaudio alias wsnd", "play MUSIC from 0", "status
// cdaudio mode", ...) carried out on the mixer, with the platform's result
// codes and replies. Devices: waveaudio (WAV files), sequencer (MIDI through
// the synthesiser), MPEGVideo (MP3 through our decoder) and cdaudio (ripped
// tracks). "status ... mode" replies "stopped" once a sound has ended;
// "status ... length" replies a sequencer's tune length in milliseconds.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codecs.h"
#include "sound/media_command_text.h"
#include "sound/mixer.h"
#include "sound/mixer_sources.h"
#include "sound/pcm_reader.h"
#include "sound/sound_files.h"

namespace sound {

// Result codes, numbered as the platform numbers them.
namespace media_result {
inline constexpr int kOk = 0;
inline constexpr int kUnrecognizedCommand = 261;
inline constexpr int kHardware = 262;  // the CD is missing or not ready
inline constexpr int kInvalidDeviceName = 263;
inline constexpr int kFileNotFound = 275;
inline constexpr int kOutOfRange = 282;  // no such track
inline constexpr int kDuplicateAlias = 289;
inline constexpr int kUnreadableFile = 296;
inline constexpr int kUnknownDeviceType = 266;
}  // namespace media_result

// What a device is doing, for the state dump.
struct MediaDeviceStatus {
  std::string alias;
  std::string type;
  std::string file;  // Shift_JIS
  bool playing = false;
  long long positionMilliseconds = 0;
};

class MediaCommand {
 public:
  MediaCommand(Mixer& mixer, platform::Codecs& codecs, const SoundFiles& files, std::string soundFontPath);
  ~MediaCommand();
  MediaCommand(const MediaCommand&) = delete;
  MediaCommand& operator=(const MediaCommand&) = delete;

  // Carries out one command text (Shift_JIS); the reply, if asked for, is
  // what a "status" command answers.
  int send(std::string_view command, std::string* reply = nullptr);
  // The message of a result code (Shift_JIS), as the platform's error
  // lookup gives it.
  static std::string errorText(int code);

  std::vector<MediaDeviceStatus> devices() const;

 private:
  enum class DeviceType { Wave, Sequencer, MpegVideo, Cd };
  struct Device {
    DeviceType type = DeviceType::Wave;
    std::string file;
    std::optional<platform::PcmData> wave;  // Wave: loaded once, converted as it plays
    FileBytes mp3;                          // MpegVideo: decoded as it plays
    std::string midiFile;                   // Sequencer
    long long midiMilliseconds = 0;
    Mixer::ChannelId channel = Mixer::kNoChannel;
  };

  int open(const MediaRequest& request);
  int play(Device& device, const MediaRequest& request);
  int playCd(Device& device, const MediaRequest& request);
  void stopSound(Device& device);
  Device* find(std::string_view alias);
  FileBytes readFile(std::string_view name) const;
  std::optional<platform::PcmData> loadWave(const FileBytes& bytes);
  // A ripped track's reader: WAV loaded, MP3 and Ogg Vorbis decoded as it
  // plays; nothing when it cannot be read.
  std::unique_ptr<PcmReader> openCdTrack(std::string_view name);
  // Plays the readers' sounds one after another in place of the device's
  // sound; false (the sound left alone) when none can be converted.
  bool start(Device& device, std::vector<std::unique_ptr<PcmReader>> readers, SoundGroup group);

  Mixer& mixer_;
  platform::Codecs& codecs_;
  const SoundFiles& files_;
  std::string soundFontPath_;
  std::map<std::string, Device> devices_;  // by alias in lower case
};

}  // namespace sound
