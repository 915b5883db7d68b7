// PcmOutput: a stream of PCM blocks played through the mixer in a ring of
// four queued buffers. The writer (the MP3 decoder thread) sleeps while all
// four are queued; the device's thread hands each buffer back as it
// finishes it and wakes the writer. The controls may come from any thread: a
// reset from the controlling thread frees a writer sleeping on a full queue.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/codecs.h"
#include "sound/exact_conversion.h"
#include "sound/mixer.h"

namespace sound {

struct PcmFormat {
  int channels = 2;        // 1 or 2
  int bitsPerSample = 16;  // 8 or 16
  int sampleRate = 44100;
  std::uint32_t bufferBytes = 0;  // size of each of the four buffers
};

// What a stream player writes to. Every operation but write reports whether
// the device took it.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual bool open(const PcmFormat& format) = 0;
  virtual bool close() = 0;
  // Blocks while every buffer is queued; `bytes` fits in one buffer.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Sleeps until a buffer is free or callWriter calls the writer away, so
  // that a writer can look at its own commands while the queue is full;
  // true when write would not block.
  virtual bool waitUntilWritable() = 0;
  // Ends the writer's waitUntilWritable now, or its next one: a command for
  // it is waiting. From any thread.
  virtual void callWriter() = 0;
  // The device's pulls wait for the writer (a virtual clock), so the writer
  // never needs to leave the processor to anyone by sleeping.
  virtual bool pullsWaitForWriter() const = 0;
  // Stops at once and hands every queued buffer back.
  virtual bool reset() = 0;
  virtual bool pause() = 0;
  virtual bool resume() = 0;
  // Percent per channel.
  virtual bool setVolume(int left, int right) = 0;
};

// The device's side of a PcmOutput: the queued buffers, read on the device's
// thread. Shared between the output and its mixer source.
struct PcmQueue;

class PcmOutput : public AudioSink {
 public:
  static constexpr int kBufferCount = 4;

  PcmOutput(Mixer& mixer, platform::Codecs& codecs);
  ~PcmOutput() override;
  PcmOutput(const PcmOutput&) = delete;
  PcmOutput& operator=(const PcmOutput&) = delete;

  bool open(const PcmFormat& format) override;
  bool close() override;
  bool write(std::span<const std::uint8_t> bytes) override;
  bool waitUntilWritable() override;
  void callWriter() override;
  bool pullsWaitForWriter() const override;
  bool reset() override;
  bool pause() override;
  bool resume() override;
  bool setVolume(int left, int right) override;

  // The device's volume word: right channel in the high 16 bits, left in
  // the low, 0..0xFFFF each.
  std::uint32_t volumeWord() const;
  bool isOpen() const;
  // Pulls of the device that found nothing queued while the writer was
  // still at work (a gap in the sound), over every stream so far.
  long long underruns() const;
  // How long the open stream has sounded, in milliseconds.
  long long playedMilliseconds() const;

 private:
  std::shared_ptr<PcmQueue> currentQueue() const;
  // Under controlLock_: drops the closed streams that have played out.
  void dropPlayedOut();

  Mixer& mixer_;
  platform::Codecs& codecs_;
  // Guards channel_ and queue_; never held while waiting.
  mutable std::mutex controlLock_;
  Mixer::ChannelId channel_ = Mixer::kNoChannel;
  std::shared_ptr<PcmQueue> queue_;
  // Closed streams whose queued sound is still playing out, in order.
  std::vector<Mixer::ChannelId> draining_;
  long long closedUnderruns_ = 0;
  // The writer's alone.
  int nextBuffer_ = 0;
};

}  // namespace sound
