// PcmOutput over the mixer.
#include "sound/pcm_output.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace sound {

// The longest a pull on a virtual clock waits for the writer.
constexpr auto kVirtualWait = std::chrono::milliseconds(1000);

struct PcmQueue {
  struct Buffer {
    std::vector<std::uint8_t> data;
    std::size_t length = 0;
  };

  // Guards everything below; the writer, the device's thread and the
  // controlling thread all take it briefly.
  std::mutex lock;
  std::condition_variable written;
  std::array<Buffer, PcmOutput::kBufferCount> buffers;
  std::deque<int> queued;      // buffer indices in the order written
  std::size_t readOffset = 0;  // into the front buffer
  std::unique_ptr<ExactConversion> converter;
  std::uint32_t volume = 0xFFFFFFFF;
  // Set between open and close, while not paused: a pull on a virtual clock
  // waits for this writer instead of playing a gap.
  bool writerActive = false;
  bool waitForWriter = false;
  // Closed with sound still queued: it plays out, then the source ends.
  bool closing = false;
  // Pulls that found the queue empty while the writer was still at work,
  // counted from its first block on.
  bool started = false;
  long long underruns = 0;
  // Buffers the writer may fill; each the device finishes comes back and
  // wakes the writer, as does a call away to its commands.
  int freeBuffers = PcmOutput::kBufferCount;
  bool writerCalled = false;
  std::condition_variable writerWoken;
  int bytesPerFrame = 4;

  // Hands the front buffer back.
  void finishFront() {
    queued.pop_front();
    readOffset = 0;
    ++freeBuffers;
    writerWoken.notify_all();
    written.notify_all();
  }

  // Device thread: converted samples with the volume applied.
  std::size_t render(std::span<std::int16_t> out) {
    std::unique_lock guard(lock);
    std::size_t filled = 0;
    while (filled < out.size()) {
      filled += converter->get(out.subspan(filled));
      if (filled >= out.size()) break;
      if (waitForWriter && writerActive && queued.size() < PcmOutput::kBufferCount) {
        // A new buffer is begun only with every buffer queued, or once the
        // writer is done: the writer is then always the whole queue ahead of
        // what is heard, and what the pulls hear never depends on how fast
        // its thread runs. Bounded, so that a writer that has stopped for
        // good costs a pause and not a hang.
        if (!written.wait_for(guard, kVirtualWait,
                              [&] { return queued.size() == PcmOutput::kBufferCount || !writerActive; }))
          break;
      }
      if (queued.empty()) {
        // At the end of the stream the converter gives out what it holds.
        if (closing && !converter->finished()) {
          converter->finish();
          continue;
        }
        if (started && writerActive) ++underruns;
        break;
      }
      Buffer& front = buffers[static_cast<std::size_t>(queued.front())];
      // Feeds about what is still wanted, so that buffers come back close to
      // when they are heard.
      const std::size_t wanted =
          std::max<std::size_t>(256, (out.size() - filled) / 2 * static_cast<std::size_t>(bytesPerFrame));
      const std::size_t count = std::min(wanted, front.length - readOffset);
      converter->put(std::span<const std::uint8_t>(front.data.data() + readOffset, count));
      readOffset += count;
      if (readOffset >= front.length) finishFront();
    }
    const std::int32_t left = static_cast<std::int32_t>(volume & 0xFFFF);
    const std::int32_t right = static_cast<std::int32_t>(volume >> 16);
    if (left != 0xFFFF || right != 0xFFFF)
      for (std::size_t index = 0; index < filled; ++index)
        out[index] = static_cast<std::int16_t>(out[index] * (index % 2 == 0 ? left : right) / 0xFFFF);
    return filled;
  }

  bool playedOut() {
    const std::lock_guard guard(lock);
    return closing && queued.empty() && converter->drained();
  }

  // Hands every queued buffer back (a reset, or the end of the stream).
  void dropQueued() {
    const std::lock_guard guard(lock);
    while (!queued.empty()) finishFront();
    converter->restart();
  }
};

namespace {

class PcmQueueSource : public MixerSource {
 public:
  explicit PcmQueueSource(std::shared_ptr<PcmQueue> queue) : queue_(std::move(queue)) {}
  std::size_t render(std::span<std::int16_t> out) override { return queue_->render(out); }
  bool ended() const override { return queue_->playedOut(); }

 private:
  std::shared_ptr<PcmQueue> queue_;
};

}  // namespace

PcmOutput::PcmOutput(Mixer& mixer, platform::Codecs& codecs) : mixer_(mixer), codecs_(codecs) {}

PcmOutput::~PcmOutput() {
  reset();
  close();
}

std::shared_ptr<PcmQueue> PcmOutput::currentQueue() const {
  const std::lock_guard guard(controlLock_);
  return queue_;
}

bool PcmOutput::isOpen() const { return currentQueue() != nullptr; }

long long PcmOutput::underruns() const {
  const std::lock_guard guard(controlLock_);
  long long count = closedUnderruns_;
  if (queue_) {
    const std::lock_guard queueGuard(queue_->lock);
    count += queue_->underruns;
  }
  return count;
}

long long PcmOutput::playedMilliseconds() const {
  const std::lock_guard guard(controlLock_);
  return mixer_.playedMilliseconds(channel_);
}

bool PcmOutput::open(const PcmFormat& format) {
  if (isOpen()) return false;
  if ((format.channels != 1 && format.channels != 2) || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
      format.sampleRate <= 0 || format.bufferBytes == 0)
    return false;
  auto queue = std::make_shared<PcmQueue>();
  const platform::PcmLayout layout{format.sampleRate, format.channels, format.bitsPerSample};
  std::unique_ptr<platform::AudioConverter> converter = codecs_.makeAudioConverter(layout, kMixFormat);
  if (!converter) return false;
  queue->converter = std::make_unique<ExactConversion>(std::move(converter), layout);
  queue->bytesPerFrame = format.channels * format.bitsPerSample / 8;
  for (PcmQueue::Buffer& buffer : queue->buffers) {
    buffer.data.assign(format.bufferBytes, 0);
    buffer.length = format.bufferBytes;
  }
  queue->waitForWriter = mixer_.clockIsVirtual();
  queue->writerActive = true;
  const std::lock_guard guard(controlLock_);
  // The new stream follows the ones still playing out on the next sample.
  dropPlayedOut();
  const Mixer::ChannelId last = draining_.empty() ? Mixer::kNoChannel : draining_.back();
  // The stream player's sink plays MP3 music.
  const Mixer::ChannelId channel = mixer_.play(std::make_unique<PcmQueueSource>(queue), SoundGroup::Music, last);
  if (channel == Mixer::kNoChannel) return false;
  channel_ = channel;
  queue_ = std::move(queue);
  nextBuffer_ = 0;
  return true;
}

bool PcmOutput::write(std::span<const std::uint8_t> bytes) {
  const std::shared_ptr<PcmQueue> current = currentQueue();
  if (!current) return true;
  PcmQueue& queue = *current;
  {
    std::unique_lock guard(queue.lock);
    queue.writerWoken.wait(guard, [&] { return queue.freeBuffers > 0; });
    const int index = nextBuffer_;
    nextBuffer_ = (nextBuffer_ + 1) % kBufferCount;
    PcmQueue::Buffer& buffer = queue.buffers[static_cast<std::size_t>(index)];
    const std::size_t length = std::min(bytes.size(), buffer.data.size());
    std::memcpy(buffer.data.data(), bytes.data(), length);
    buffer.length = length;
    if (length > 0) {
      --queue.freeBuffers;
      queue.queued.push_back(index);
      queue.started = true;
    }
  }
  queue.written.notify_all();
  return true;
}

bool PcmOutput::waitUntilWritable() {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return true;
  std::unique_lock guard(queue->lock);
  queue->writerWoken.wait(guard, [&] { return queue->freeBuffers > 0 || queue->writerCalled; });
  queue->writerCalled = false;
  return queue->freeBuffers > 0;
}

void PcmOutput::callWriter() {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return;
  {
    const std::lock_guard guard(queue->lock);
    queue->writerCalled = true;
  }
  queue->writerWoken.notify_all();
}

bool PcmOutput::pullsWaitForWriter() const { return mixer_.clockIsVirtual(); }

void PcmOutput::dropPlayedOut() {
  std::erase_if(draining_, [&](Mixer::ChannelId channel) {
    if (mixer_.isPlaying(channel)) return false;
    mixer_.stop(channel);
    return true;
  });
}

bool PcmOutput::reset() {
  std::vector<Mixer::ChannelId> draining;
  {
    const std::lock_guard guard(controlLock_);
    draining.swap(draining_);
  }
  // The ends of earlier streams that were still playing out stop too.
  for (const Mixer::ChannelId channel : draining) mixer_.stop(channel);
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return false;
  queue->dropQueued();
  return true;
}

bool PcmOutput::pause() {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return false;
  {
    const std::lock_guard guard(queue->lock);
    queue->writerActive = false;
  }
  queue->written.notify_all();
  const std::lock_guard guard(controlLock_);
  mixer_.setPaused(channel_, true);
  return true;
}

bool PcmOutput::resume() {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return false;
  {
    const std::lock_guard guard(queue->lock);
    queue->writerActive = true;
  }
  const std::lock_guard guard(controlLock_);
  mixer_.setPaused(channel_, false);
  return true;
}

bool PcmOutput::setVolume(int left, int right) {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return true;
  const auto scale = [](int percent) { return static_cast<std::uint32_t>(std::clamp(percent, 0, 100)) * 0xFFFF / 100; };
  const std::lock_guard guard(queue->lock);
  queue->volume = scale(right) << 16 | scale(left);
  return true;
}

std::uint32_t PcmOutput::volumeWord() const {
  const std::shared_ptr<PcmQueue> queue = currentQueue();
  if (!queue) return 0;
  const std::lock_guard guard(queue->lock);
  return queue->volume;
}

bool PcmOutput::close() {
  const std::lock_guard guard(controlLock_);
  if (!queue_) return false;
  PcmQueue& queue = *queue_;
  bool drained = false;
  {
    const std::lock_guard queueGuard(queue.lock);
    queue.writerActive = false;
    queue.closing = true;
    drained = queue.queued.empty() && !queue.converter->holdsSound();
    closedUnderruns_ += queue.underruns;
    queue.underruns = 0;
  }
  queue.written.notify_all();
  if (drained) {
    // After a reset: nothing is left to hear.
    mixer_.stop(channel_);
  } else {
    // The queued sound plays out on its own; the buffers go with the source
    // once the mixer drops it, so none is released while the device reads
    // it. A stream opened meanwhile follows it without a gap.
    dropPlayedOut();
    draining_.push_back(channel_);
  }
  channel_ = Mixer::kNoChannel;
  queue_.reset();
  return true;
}

}  // namespace sound
