// Movies through FFmpeg: the file is read in pieces as it plays, one thread
// demuxes and decodes a few pictures ahead of the player, swscale converts
// each picture to the display's layout and stretches it, swresample converts
// the sound. Decoded pictures are recycled, so memory stays flat.
#include "platform/ffmpeg/ffmpeg_movie.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/debug_log.h"
#include "platform/ffmpeg/ffmpeg_library.h"
#include "platform/thread.h"

namespace platform::ffmpeg {
namespace {

// Pictures decoded ahead of the one on screen.
constexpr std::size_t kPicturesAhead = 4;
// While the sound runs short the file is read on and its picture packets are
// kept undecoded, up to this many bytes (files interleave their streams
// coarsely, some not at all).
constexpr std::size_t kMostPacketBytes = 8 * 1024 * 1024;
// Sound the decoder keeps ready, and the most it holds: beyond that nobody
// takes it, and the oldest is dropped so that the pictures never wait for it.
constexpr std::int64_t kSoundAheadMilliseconds = 500;
constexpr std::int64_t kMostSoundMilliseconds = 2000;
// A picture stream without a rate shows each picture this long.
constexpr std::uint32_t kDefaultPictureMilliseconds = 40;
// A damaged time stamp may not move a picture further than this past the one
// before it, so that a broken file cannot hold the game for hours.
constexpr std::uint32_t kLongestPictureGap = 5000;
constexpr int kIoBufferBytes = 32 * 1024;

// The containers of the era's movie files, by demuxer name: MPEG program
// streams and elementary MPEG video and audio, AVI, ASF (WMV), QuickTime and
// MP4 ("mov" is all of mov, mp4, m4a, 3gp, 3g2, mj2). Each reads only the
// bytes handed to it. Demuxers of lists, playlists and session texts (concat,
// hls, dash, sdp, rtp, rtsp, ffmetadata, image sequences, tee, ...) would open
// further files or addresses named in the game's file, so none is allowed.
constexpr const char* kDemuxers = "mpeg,mpegvideo,mp3,avi,asf,mov";
// Their picture and sound decoders, by decoder name (where FFmpeg has a fixed
// and a floating-point decoder of a format, both: it picks either).
constexpr const char* kDecoders =
    "mpeg1video,mpeg2video,mpegvideo,mpeg4,h263,h264,msmpeg4v1,msmpeg4v2,msmpeg4,wmv1,wmv2,wmv3,"
    "cinepak,indeo2,indeo3,indeo4,indeo5,msvideo1,msrle,mjpeg,mjpegb,rawvideo,svq1,svq3,qtrle,rpza,smc,"
    "truemotion1,truemotion2,"
    "mp1,mp1float,mp2,mp2float,mp3,mp3float,pcm_u8,pcm_s8,pcm_s16le,pcm_s16be,pcm_alaw,pcm_mulaw,pcm_dvd,"
    "adpcm_ms,adpcm_ima_wav,adpcm_ima_qt,wmav1,wmav2,aac,ac3,mace3,mace6,qdm2";
// How swscale makes a picture of `width` x `height` pixels into one of the
// screen's. At the same size only the colours change: without the accurate
// rounding flag swscale takes its direct YUV-to-RGB conversion, an eighth of
// the processor time of going through its scaler, and bit-exact costs
// nothing there. Stretched, bilinear with the exact flags: without them the
// pixels depend on the processor's vector code, and the web build's
// pictures would no longer be the desktop's.
int scalingFlags(int width, int height, const MoviePictureFormat& picture) {
  return width == picture.width && height == picture.height ? SWS_POINT | SWS_BITEXACT
                                                             : SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND;
}

struct FormatCloser {
  void operator()(AVFormatContext* context) const { library().avformat_close_input(&context); }
};
struct IoCloser {
  void operator()(AVIOContext* io) const {
    library().av_freep(&io->buffer);
    library().avio_context_free(&io);
  }
};
struct CodecCloser {
  void operator()(AVCodecContext* context) const { library().avcodec_free_context(&context); }
};
struct FrameCloser {
  void operator()(AVFrame* frame) const { library().av_frame_free(&frame); }
};
struct PacketCloser {
  void operator()(AVPacket* packet) const { library().av_packet_free(&packet); }
};
using PacketPointer = std::unique_ptr<AVPacket, PacketCloser>;
struct ScalerCloser {
  void operator()(SwsContext* scaler) const { library().sws_freeContext(scaler); }
};
struct ResamplerCloser {
  void operator()(SwrContext* resampler) const { library().swr_free(&resampler); }
};

// The file as FFmpeg's reader sees it: a position over the game's file.
struct FileReader {
  std::unique_ptr<MovieFile> file;
  std::int64_t position = 0;
};

int readFile(void* opaque, std::uint8_t* buffer, int size) {
  FileReader& reader = *static_cast<FileReader*>(opaque);
  const std::optional<std::size_t> count =
      reader.file->readAt(static_cast<std::uint64_t>(reader.position),
                          std::span<std::uint8_t>(buffer, static_cast<std::size_t>(std::max(size, 0))));
  if (!count) return AVERROR(EIO);
  if (*count == 0) return AVERROR_EOF;
  reader.position += static_cast<std::int64_t>(*count);
  return static_cast<int>(*count);
}

std::int64_t seekFile(void* opaque, std::int64_t offset, int whence) {
  FileReader& reader = *static_cast<FileReader*>(opaque);
  const auto size = static_cast<std::int64_t>(reader.file->size());
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: break;
    case SEEK_CUR: offset += reader.position; break;
    case SEEK_END: offset += size; break;
    default: return -1;
  }
  if (offset < 0) return -1;
  reader.position = offset;
  return offset;
}

std::optional<AVPixelFormat> pixelFormatOf(const MoviePictureFormat& format) {
  struct Layout {
    int bytesPerPixel;
    std::uint32_t red, green, blue;
    AVPixelFormat pixelFormat;
  };
  static constexpr Layout kLayouts[] = {
      {2, 0xF800, 0x07E0, 0x001F, AV_PIX_FMT_RGB565LE},
      {2, 0x7C00, 0x03E0, 0x001F, AV_PIX_FMT_RGB555LE},
      // Three bytes, lowest first: the blue mask's byte comes first.
      {3, 0xFF0000, 0x00FF00, 0x0000FF, AV_PIX_FMT_BGR24},
      {3, 0x0000FF, 0x00FF00, 0xFF0000, AV_PIX_FMT_RGB24},
  };
  for (const Layout& layout : kLayouts)
    if (layout.bytesPerPixel == format.bytesPerPixel && layout.red == format.redMask &&
        layout.green == format.greenMask && layout.blue == format.blueMask)
      return layout.pixelFormat;
  return std::nullopt;
}

// The movie is the one file it was handed: a demuxer that asks for another
// (a reference, a segment, a nested list) is refused.
int refuseFurtherFile(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

void logLibraryLine(void* context, int level, const char* format, va_list arguments) {
  if (level > library().av_log_get_level()) return;
  char line[1024];
  int printPrefix = 1;
  library().av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
  debug_log::write("FFmpeg", line);
}

// Quiet: damaged files are expected, and the game reports what matters.
// The debug log has the library's warnings and errors.
void silenceLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (debug_log::enabled()) {
      library().av_log_set_level(AV_LOG_WARNING);
      library().av_log_set_callback(logLibraryLine);
    } else {
      library().av_log_set_level(AV_LOG_QUIET);
    }
  });
}

std::unique_ptr<AVCodecContext, CodecCloser> openDecoder(const AVStream& stream) {
  const AVCodec* codec = library().avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr) return nullptr;
  std::unique_ptr<AVCodecContext, CodecCloser> context(library().avcodec_alloc_context3(codec));
  if (!context || library().avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) return nullptr;
  // One thread: the movie's own decoding thread is enough, and the output
  // does not depend on how work was split.
  context->thread_count = 1;
  AVDictionary* options = nullptr;
  const int opened = library().av_dict_set(&options, "codec_whitelist", kDecoders, 0) < 0
                         ? -1
                         : library().avcodec_open2(context.get(), codec, &options);
  library().av_dict_free(&options);
  if (opened < 0) return nullptr;
  return context;
}

struct Picture {
  std::vector<std::uint8_t> pixels;
  std::uint32_t time = 0;
};

class FfmpegMovie final : public MoviePlayback {
 public:
  FfmpegMovie(std::unique_ptr<MovieFile> file, const MoviePictureFormat& pictureFormat,
              const std::optional<AudioFormat>& soundFormat, MovieClock clock)
      : reader_{std::move(file)}, pictureFormat_(pictureFormat), soundFormat_(soundFormat), clock_(clock) {}

  ~FfmpegMovie() override {
    {
      const std::lock_guard guard(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  MovieOpenFailure open();
  void start() {
    worker_ = Thread([this] { decodeAll(); });
  }

  bool copyPictureAt(std::uint32_t time, std::uint8_t* pixels, int pitch) override;
  std::optional<std::uint32_t> nextDueTime() const override;
  bool endedAt(std::uint32_t time) const override;
  bool hasSound() const override { return audio_ != nullptr; }
  std::size_t takeSound(std::span<std::int16_t> samples) override;
  bool soundEnded() const override;

 private:
  // What the decoder's thread does next.
  enum class Step { Wait, DecodePicture, Read, Finish };

  // All under lock_.
  Step nextStep() const;
  std::int64_t soundMilliseconds(std::size_t samples) const;
  void dropPassedPictures(std::uint32_t time);
  bool settledAt(std::uint32_t time) const;
  std::uint32_t endTime() const;

  // The decoder's thread.
  void decodeAll();
  void readPacket();
  void decodePacket(AVCodecContext& decoder, const AVPacket* packet);
  void addPicture(const AVFrame& frame);
  void addSound(const AVFrame* frame);
  bool makeResampler(const AVFrame& frame);
  std::uint32_t pictureTime(const AVFrame& frame);

  FileReader reader_;
  MoviePictureFormat pictureFormat_;
  std::optional<AudioFormat> soundFormat_;
  MovieClock clock_;
  AVPixelFormat outputFormat_ = AV_PIX_FMT_NONE;
  int rowBytes_ = 0;

  // Made by open, then used by the decoder's thread alone.
  std::unique_ptr<AVIOContext, IoCloser> io_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecCloser> video_;
  std::unique_ptr<AVCodecContext, CodecCloser> audio_;
  std::unique_ptr<SwsContext, ScalerCloser> scaler_;
  std::unique_ptr<SwrContext, ResamplerCloser> resampler_;
  // What the resampler was set up for.
  struct SoundInput {
    int format = -1;
    int sampleRate = 0;
    int channels = 0;
    bool operator==(const SoundInput&) const = default;
  };
  SoundInput resamplerInput_;
  std::unique_ptr<AVFrame, FrameCloser> frame_;
  PacketPointer packet_;
  std::vector<std::int16_t> converted_;
  int videoIndex_ = -1;
  int audioIndex_ = -1;
  AVRational videoTimeBase_{1, 1000};
  std::int64_t videoOrigin_ = AV_NOPTS_VALUE;
  std::uint32_t pictureMilliseconds_ = kDefaultPictureMilliseconds;
  std::optional<std::uint32_t> lastPictureTime_;

  Thread worker_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  // Guarded by lock_.
  std::deque<Picture> pictures_;  // the front one is on screen once copied
  std::vector<Picture> spare_;
  bool frontCopied_ = false;
  std::deque<std::int16_t> sound_;
  std::uint64_t soundSamplesDelivered_ = 0;
  std::uint32_t pictureEnd_ = 0;
  // Picture packets read but not yet decoded.
  std::deque<PacketPointer> picturePackets_;
  std::size_t picturePacketBytes_ = 0;
  bool endOfFile_ = false;
  bool finished_ = false;
  bool stopping_ = false;
};

MovieOpenFailure FfmpegMovie::open() {
  silenceLibraryLog();
  const std::optional<AVPixelFormat> output = pixelFormatOf(pictureFormat_);
  if (!output) return MovieOpenFailure::NoVideoStream;
  outputFormat_ = *output;
  rowBytes_ = pictureFormat_.width * pictureFormat_.bytesPerPixel;

  auto* buffer = static_cast<unsigned char*>(library().av_malloc(kIoBufferBytes));
  if (buffer == nullptr) return MovieOpenFailure::CannotOpen;
  io_.reset(library().avio_alloc_context(buffer, kIoBufferBytes, 0, &reader_, readFile, nullptr, seekFile));
  if (!io_) {
    library().av_free(buffer);
    return MovieOpenFailure::CannotOpen;
  }
  AVFormatContext* format = library().avformat_alloc_context();
  if (format == nullptr) return MovieOpenFailure::CannotOpen;
  format->pb = io_.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = refuseFurtherFile;
  // The format is probed from the file's bytes, and one off the list is
  // refused before its demuxer reads anything. No protocol is allowed: the
  // file comes through io_ alone.
  AVDictionary* options = nullptr;
  const bool listed = library().av_dict_set(&options, "format_whitelist", kDemuxers, 0) >= 0 &&
                      library().av_dict_set(&options, "codec_whitelist", kDecoders, 0) >= 0 &&
                      library().av_dict_set(&options, "protocol_whitelist", "", 0) >= 0;
  if (!listed) {
    library().av_dict_free(&options);
    library().avformat_free_context(format);
    return MovieOpenFailure::CannotOpen;
  }
  // On failure the context is freed by the call.
  const int opened = library().avformat_open_input(&format, nullptr, nullptr, &options);
  library().av_dict_free(&options);
  if (opened < 0) return MovieOpenFailure::CannotOpen;
  format_.reset(format);
  if (library().avformat_find_stream_info(format, nullptr) < 0) return MovieOpenFailure::CannotOpen;

  videoIndex_ = library().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoIndex_ < 0) return MovieOpenFailure::NoVideoStream;
  const AVStream& video = *format->streams[videoIndex_];
  video_ = openDecoder(video);
  if (!video_ || video_->width <= 0 || video_->height <= 0) return MovieOpenFailure::NoVideoStream;
  videoTimeBase_ = video.time_base;
  videoOrigin_ = video.start_time;
  const AVRational rate = library().av_guess_frame_rate(format, format->streams[videoIndex_], nullptr);
  if (rate.num > 0 && rate.den > 0)
    pictureMilliseconds_ =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(library().av_rescale(1000, rate.den, rate.num), 1, 1000));

  // A sound track that cannot be decoded leaves the movie silent.
  if (soundFormat_) {
    audioIndex_ = library().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
    if (audioIndex_ >= 0) audio_ = openDecoder(*format->streams[audioIndex_]);
    if (!audio_) audioIndex_ = -1;
  }
  frame_.reset(library().av_frame_alloc());
  packet_.reset(library().av_packet_alloc());
  if (!frame_ || !packet_) return MovieOpenFailure::CannotOpen;
  return MovieOpenFailure::NoFailure;
}

std::int64_t FfmpegMovie::soundMilliseconds(std::size_t samples) const {
  if (!soundFormat_) return 0;
  const std::int64_t perSecond = std::int64_t{soundFormat_->sampleRate} * soundFormat_->channels;
  return static_cast<std::int64_t>(samples) * 1000 / perSecond;
}

// Pictures are decoded while fewer than kPicturesAhead wait; the file is
// read on while that needs packets or the sound runs short.
FfmpegMovie::Step FfmpegMovie::nextStep() const {
  if (finished_) return Step::Wait;
  const bool roomForPictures = pictures_.size() < kPicturesAhead;
  if (roomForPictures && !picturePackets_.empty()) return Step::DecodePicture;
  if (endOfFile_) return picturePackets_.empty() ? Step::Finish : Step::Wait;
  const bool soundShort =
      audio_ && soundMilliseconds(sound_.size()) < kSoundAheadMilliseconds && picturePacketBytes_ < kMostPacketBytes;
  return roomForPictures || soundShort ? Step::Read : Step::Wait;
}

void FfmpegMovie::dropPassedPictures(std::uint32_t time) {
  bool dropped = false;
  while (pictures_.size() >= 2 && pictures_[1].time <= time) {
    spare_.push_back(std::move(pictures_.front()));
    pictures_.pop_front();
    frontCopied_ = false;
    dropped = true;
  }
  if (dropped) changed_.notify_all();
}

// What is due at `time` is known: a later picture is decoded, the decoder
// has finished, or it waits for pictures to be taken.
bool FfmpegMovie::settledAt(std::uint32_t time) const {
  return finished_ || (!pictures_.empty() && pictures_.back().time > time) || nextStep() == Step::Wait;
}

bool FfmpegMovie::copyPictureAt(std::uint32_t time, std::uint8_t* pixels, int pitch) {
  std::unique_lock guard(lock_);
  if (clock_ == MovieClock::Virtual)
    changed_.wait(guard, [&] {
      dropPassedPictures(time);
      return settledAt(time);
    });
  else
    dropPassedPictures(time);
  if (pictures_.empty() || frontCopied_ || pictures_.front().time > time) return false;
  const Picture& picture = pictures_.front();
  for (int y = 0; y < pictureFormat_.height; ++y)
    std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * pitch,
                picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes_),
                static_cast<std::size_t>(rowBytes_));
  frontCopied_ = true;
  return true;
}

std::uint32_t FfmpegMovie::endTime() const {
  const std::int64_t soundEnd = soundMilliseconds(static_cast<std::size_t>(soundSamplesDelivered_));
  return std::max(pictureEnd_, static_cast<std::uint32_t>(soundEnd));
}

std::optional<std::uint32_t> FfmpegMovie::nextDueTime() const {
  const std::lock_guard guard(lock_);
  if (!pictures_.empty() && !frontCopied_) return pictures_.front().time;
  if (pictures_.size() >= 2) return pictures_[1].time;
  if (finished_) return endTime();
  return std::nullopt;
}

bool FfmpegMovie::endedAt(std::uint32_t time) const {
  const std::lock_guard guard(lock_);
  return finished_ && pictures_.size() <= 1 && (pictures_.empty() || frontCopied_) && time >= endTime();
}

std::size_t FfmpegMovie::takeSound(std::span<std::int16_t> samples) {
  std::unique_lock guard(lock_);
  if (clock_ == MovieClock::Virtual)
    changed_.wait(guard, [&] { return sound_.size() >= samples.size() || finished_ || nextStep() == Step::Wait; });
  std::size_t count = std::min(samples.size(), sound_.size());
  if (soundFormat_) count -= count % static_cast<std::size_t>(soundFormat_->channels);
  std::copy_n(sound_.begin(), count, samples.begin());
  sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(count));
  // Only the decoder waits for sound to be taken, and only while enough is
  // ready: woken at every pull, it would look and sleep again each time.
  if (count > 0 && nextStep() != Step::Wait) changed_.notify_all();
  return count;
}

bool FfmpegMovie::soundEnded() const {
  const std::lock_guard guard(lock_);
  return finished_ && sound_.empty();
}

void FfmpegMovie::decodeAll() {
  for (;;) {
    Step step = Step::Wait;
    PacketPointer picturePacket;
    {
      std::unique_lock guard(lock_);
      changed_.wait(guard, [&] { return stopping_ || (step = nextStep()) != Step::Wait; });
      if (stopping_) return;
      if (step == Step::DecodePicture) {
        picturePacket = std::move(picturePackets_.front());
        picturePackets_.pop_front();
        picturePacketBytes_ -= static_cast<std::size_t>(picturePacket->size);
      }
    }
    if (step == Step::DecodePicture) {
      decodePacket(*video_, picturePacket.get());
    } else if (step == Step::Read) {
      readPacket();
    } else {
      break;
    }
    // Every step may change what the next one is, also when it made no
    // picture or sound: a player waiting for the decoder looks again.
    changed_.notify_all();
  }
  // What the decoders still hold comes out.
  decodePacket(*video_, nullptr);
  if (audio_) {
    decodePacket(*audio_, nullptr);
    addSound(nullptr);
  }
  {
    const std::lock_guard guard(lock_);
    finished_ = true;
  }
  changed_.notify_all();
}

// The next packet of the file: sound is decoded at once, pictures wait in
// their queue. The end of the file, or the place where it stops making
// sense, ends the reading.
void FfmpegMovie::readPacket() {
  if (library().av_read_frame(format_.get(), packet_.get()) < 0) {
    const std::lock_guard guard(lock_);
    endOfFile_ = true;
    return;
  }
  if (packet_->stream_index == videoIndex_) {
    PacketPointer queued(library().av_packet_alloc());
    if (queued) {
      library().av_packet_move_ref(queued.get(), packet_.get());
      const std::lock_guard guard(lock_);
      picturePacketBytes_ += static_cast<std::size_t>(queued->size);
      picturePackets_.push_back(std::move(queued));
    }
  } else if (packet_->stream_index == audioIndex_) {
    decodePacket(*audio_, packet_.get());
  }
  library().av_packet_unref(packet_.get());
}

void FfmpegMovie::decodePacket(AVCodecContext& decoder, const AVPacket* packet) {
  // A damaged packet is passed over; the next one may decode.
  if (library().avcodec_send_packet(&decoder, packet) < 0 && packet != nullptr) return;
  while (library().avcodec_receive_frame(&decoder, frame_.get()) == 0) {
    {
      const std::lock_guard guard(lock_);
      if (stopping_) {
        library().av_frame_unref(frame_.get());
        return;
      }
    }
    if (&decoder == video_.get())
      addPicture(*frame_);
    else
      addSound(frame_.get());
    library().av_frame_unref(frame_.get());
  }
}

std::uint32_t FfmpegMovie::pictureTime(const AVFrame& frame) {
  const std::uint32_t following = lastPictureTime_ ? *lastPictureTime_ + pictureMilliseconds_ : 0;
  std::uint32_t time = following;
  const std::int64_t stamp = frame.best_effort_timestamp;
  if (stamp != AV_NOPTS_VALUE) {
    if (videoOrigin_ == AV_NOPTS_VALUE) videoOrigin_ = stamp;
    const std::int64_t milliseconds = library().av_rescale_q(stamp - videoOrigin_, videoTimeBase_, AVRational{1, 1000});
    const std::int64_t earliest = lastPictureTime_ ? std::int64_t{*lastPictureTime_} + 1 : 0;
    const std::int64_t latest =
        lastPictureTime_ ? std::int64_t{*lastPictureTime_} + kLongestPictureGap : kLongestPictureGap;
    if (milliseconds >= earliest && milliseconds <= latest) time = static_cast<std::uint32_t>(milliseconds);
  }
  lastPictureTime_ = time;
  return time;
}

void FfmpegMovie::addPicture(const AVFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  scaler_.reset(library().sws_getCachedContext(
      scaler_.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), pictureFormat_.width,
      pictureFormat_.height, outputFormat_, scalingFlags(frame.width, frame.height, pictureFormat_), nullptr, nullptr,
      nullptr));
  if (!scaler_) return;
  Picture picture;
  {
    const std::lock_guard guard(lock_);
    if (!spare_.empty()) {
      picture = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  picture.pixels.resize(static_cast<std::size_t>(rowBytes_) * static_cast<std::size_t>(pictureFormat_.height));
  std::uint8_t* planes[4] = {picture.pixels.data(), nullptr, nullptr, nullptr};
  int strides[4] = {rowBytes_, 0, 0, 0};
  library().sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
  picture.time = pictureTime(frame);
  {
    const std::lock_guard guard(lock_);
    pictureEnd_ = picture.time + pictureMilliseconds_;
    pictures_.push_back(std::move(picture));
  }
  changed_.notify_all();
}

bool FfmpegMovie::makeResampler(const AVFrame& frame) {
  AVChannelLayout input{};
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || library().av_channel_layout_check(&frame.ch_layout) == 0)
    library().av_channel_layout_default(&input, std::max(frame.ch_layout.nb_channels, 1));
  else
    library().av_channel_layout_copy(&input, &frame.ch_layout);
  AVChannelLayout output{};
  library().av_channel_layout_default(&output, soundFormat_->channels);
  SwrContext* resampler = nullptr;
  const int made =
      library().swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, soundFormat_->sampleRate, &input,
                                    static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
  library().av_channel_layout_uninit(&input);
  library().av_channel_layout_uninit(&output);
  resampler_.reset(resampler);
  resamplerInput_ = {frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
  if (made < 0 || library().swr_init(resampler) < 0) {
    // A track the resampler cannot take stays silent.
    resampler_.reset();
    audioIndex_ = -1;
    return false;
  }
  return true;
}

// A frame of sound, or with nullptr the resampler's tail.
void FfmpegMovie::addSound(const AVFrame* frame) {
  if (frame != nullptr) {
    const SoundInput input{frame->format, frame->sample_rate, frame->ch_layout.nb_channels};
    // A stream may change its sample format, rate or channels from one frame
    // to the next; a resampler set up for other frames would read planes
    // that are not there. The old one gives out its tail first.
    if (resampler_ && input != resamplerInput_) {
      addSound(nullptr);
      resampler_.reset();
    }
    if (!resampler_ && !makeResampler(*frame)) return;
  } else if (!resampler_) {
    return;
  }
  const int inputFrames = frame != nullptr ? frame->nb_samples : 0;
  const int room = library().swr_get_out_samples(resampler_.get(), inputFrames);
  if (room <= 0) return;
  converted_.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(soundFormat_->channels));
  std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(converted_.data())};
  const auto** in = frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
  const int made = library().swr_convert(resampler_.get(), out, room, in, inputFrames);
  if (made <= 0) return;
  const auto samples = static_cast<std::size_t>(made) * static_cast<std::size_t>(soundFormat_->channels);
  {
    const std::lock_guard guard(lock_);
    sound_.insert(sound_.end(), converted_.begin(), converted_.begin() + static_cast<std::ptrdiff_t>(samples));
    soundSamplesDelivered_ += samples;
    const std::int64_t perSecond = std::int64_t{soundFormat_->sampleRate} * soundFormat_->channels;
    std::size_t most = static_cast<std::size_t>(kMostSoundMilliseconds * perSecond / 1000);
    most -= most % static_cast<std::size_t>(soundFormat_->channels);
    if (sound_.size() > most)
      sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(sound_.size() - most));
  }
  changed_.notify_all();
}

}  // namespace

std::unique_ptr<MoviePlayback> openMovie(std::unique_ptr<MovieFile> file, const MoviePictureFormat& pictureFormat,
                                         const std::optional<AudioFormat>& soundFormat, MovieClock clock,
                                         MovieOpenFailure& failure) {
  if (loadLibrary() == nullptr) {
    failure = MovieOpenFailure::CannotOpen;
    return nullptr;
  }
  auto movie = std::make_unique<FfmpegMovie>(std::move(file), pictureFormat, soundFormat, clock);
  failure = movie->open();
  if (failure != MovieOpenFailure::NoFailure) return nullptr;
  movie->start();
  return movie;
}

}  // namespace platform::ffmpeg
