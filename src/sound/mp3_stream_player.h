// Mp3StreamPlayer: an MP3 file played without the media layer. open reads
// the tags and the first frame; play starts a decoder thread that reads the
// file in blocks, decodes frame by frame and writes PCM blocks to an
// AudioSink. The controlling thread talks to the decoder thread only through
// its command queue and waits until each command has been carried out.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mpeg/mpeg_audio_decoder.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "sound/pcm_output.h"

namespace sound {

// What open learns of a stream.
struct Mp3TrackInfo {
  std::string path;
  std::string title;   // at most 127 bytes
  std::string artist;  // at most 127 bytes
  int channels = 0;    // of the output
  int bitRate = 0;     // kbit/s of the first frame
  int sampleRate = 0;  // of the output
  int seconds = 0;     // audio bytes / (bit rate in bytes a second)
};

enum class PlayerState : int { Stopped = 0, Playing = 1, Paused = 2 };

// Notifications, always from the decoder thread: kPositionEvent with the
// position in whole seconds (also 0 at the start and at a stop), kEndEvent
// when the stream ended by itself.
inline constexpr int kEndEvent = 1;
inline constexpr int kPositionEvent = 2;
using PlayerCallback = std::function<void(int event, int value)>;

class Mp3StreamPlayer {
 public:
  Mp3StreamPlayer();
  ~Mp3StreamPlayer();
  Mp3StreamPlayer(const Mp3StreamPlayer&) = delete;
  Mp3StreamPlayer& operator=(const Mp3StreamPlayer&) = delete;

  // Both fail while the player is not stopped.
  bool setSink(AudioSink* sink);
  bool setCallback(PlayerCallback callback);

  // Fails when a file is open, when it cannot be read, when its audio is
  // shorter than the first read of 10240 bytes, or when no decodable frame
  // starts in that block.
  bool open(const std::string& hostPath, Mp3TrackInfo& info);
  bool close();
  PlayerState state() const { return static_cast<PlayerState>(state_.load()); }
  bool play();
  bool stop();
  bool pause();
  bool resume();
  // Restarts decoding at the first frame at or after `seconds`.
  bool seek(int seconds);
  void setVolume(int left, int right);

 private:
  enum class Command { Stop = 0x8000, Pause = 0x8001, Resume = 0x8002, Seek = 0x8003 };
  struct Posted {
    Command command;
    int argument;
  };

  void run();
  // One step of the thread's loop; false when the loop ends.
  bool decodeStep();
  bool refill();
  bool flushOutput();
  void carryOut(const Posted& posted);
  // Carries out waiting commands, and while paused waits for more; false
  // once a command has stopped the player.
  bool serviceCommands();
  void seekTo(int seconds);
  bool send(Command command, int argument = 0);
  void notify(int event, int value);
  int secondsAt(std::uint64_t position) const;
  void joinThread();

  std::unique_ptr<platform::files::SeekableFile> file_;
  mpeg::FrameHeader header_;
  mpeg::OutputFormat format_;
  std::uint64_t dataOffset_ = 0;
  std::uint64_t dataBytes_ = 0;
  std::uint64_t audioEnd_ = 0;
  std::uint64_t position_ = 0;
  std::unique_ptr<mpeg::MpegAudioDecoder> decoder_;
  AudioSink* sink_ = nullptr;
  PlayerCallback callback_;

  // The decoder thread's alone while it runs.
  std::vector<std::uint8_t> in_;
  std::size_t inRead_ = 0;
  std::size_t inAvailable_ = 0;
  std::size_t inRefillLevel_ = 0;
  std::vector<std::uint8_t> out_;
  std::size_t outCount_ = 0;
  std::size_t outFlushLevel_ = 0;
  int lastSeconds_ = 0;
  bool infoFrameSkipped_ = false;
  // Gapless playback from LAME's tag: output bytes still to drop at the
  // start, and output bytes of sound left (nothing: no limit).
  std::uint64_t trimBytes_ = 0;
  std::optional<std::uint64_t> soundBytesLeft_;
  std::uint64_t gaplessTrimBytes_ = 0;
  std::optional<std::uint64_t> gaplessSoundBytes_;

  platform::Thread thread_;
  std::atomic<int> state_{0};
  std::mutex commandLock_;
  std::condition_variable commandPosted_;
  std::condition_variable commandDone_;
  std::deque<Posted> commands_;
  std::uint64_t postedCount_ = 0;
  std::uint64_t doneCount_ = 0;
  bool threadRunning_ = false;
};

}  // namespace sound
