// Helpers of the MPEG decoder tests: file access, decoding with our decoder and libmpg123, error figures.
#include "mpeg_test_support.h"

#include <mpg123.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace mpeg_test {

// Turns files into samples along two routes, our decoder and libmpg123, and measures how far the
// results differ. On our route readFile supplies the bytes and decodeStream collects PCM frame by
// frame, which samples() then reads as 16-bit values. Failures come back as nullopt or an empty
// vector, leaving the caller to skip or fail.
std::string streamPath(const std::string& name) { return std::string(MPEG_TEST_STREAMS_DIR) + "/" + name; }

std::string vectorPath(const std::string& name) { return std::string(MONOGATARI_VECTORS_DIR) + "/" + name; }

// An empty file that opens gives an empty vector; nullopt means only that it could not be opened.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) { return std::nullopt; }
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// An odd last byte is dropped: five bytes give two values. The bytes FF FF combine to 65535, which
// the cast turns into -1.
std::vector<std::int16_t> littleEndianSamples(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> values(bytes.size() / 2);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return values;
}

std::vector<std::int16_t> DecodedStream::samples() const { return littleEndianSamples(pcm); }

std::optional<DecodedStream> decodeStream(const std::vector<std::uint8_t>& data, const mpeg::DecoderOptions& options) {
  auto decoder = std::make_unique<mpeg::MpegAudioDecoder>();
  decoder->initTables(options);
  const auto first = decoder->findFirstFrame(data);
  if (!first) { return std::nullopt; }
  const auto format = decoder->computeOutputFormat(first->header);
  if (!format || !decoder->beginStream(first->header)) { return std::nullopt; }
  DecodedStream stream{*first, *format, {}, {}};
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(format->pcmBytesPerFrame));
  for (std::size_t position = first->offset; position < data.size();) {
    const auto result = decoder->decodeFrame(std::span(data).subspan(position), frame);
    // Without this stop the position would no longer move and the loop would not end.
    if (result.consumed == 0) { break; }
    // Only the bytes produced are kept, since the buffer is reused and may hold older samples
    // behind them.
    stream.pcm.insert(stream.pcm.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(result.produced));
    stream.frameBytes.push_back(result.consumed);
    position += result.consumed;
  }
  return stream;
}

std::vector<std::int16_t> decodeWithMpg123(const std::string& path, int downsample) {
  std::vector<std::int16_t> samples;
  mpg123_init();
  int error = 0;
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, &error), mpg123_delete);
  if (!handle) { return samples; }
  mpg123_param(handle.get(), MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  mpg123_param(handle.get(), MPG123_DOWN_SAMPLE, downsample, 0.0);
  // Clears the accepted formats so that only 16-bit output at the reduced rates added below
  // remains, such as 44100 >> 1 = 22050.
  mpg123_format_none(handle.get());
  for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
    mpg123_format(handle.get(), rate >> downsample, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) { return samples; }
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    std::size_t done = 0;
    const int result = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
    // Samples are taken before the result is looked at, because the last read can deliver data
    // along with its end status.
    for (std::size_t i = 0; i + 1 < done; i += 2) {
      samples.push_back(static_cast<std::int16_t>(buffer[i] | (buffer[i + 1] << 8)));
    }
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) { break; }
  }
  mpg123_close(handle.get());
  return samples;
}

ErrorFigures measureError(const std::vector<std::int16_t>& ours, const std::vector<std::int16_t>& reference,
                          std::size_t skip) {
  ErrorFigures figures;
  // Keeps the unsigned subtraction below from wrapping; the figures then stay zero, so a caller
  // must check `compared` before trusting a small error.
  if (ours.size() <= skip) { return figures; }
  figures.compared = std::min(ours.size() - skip, reference.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < figures.compared; ++i) {
    const int difference = ours[skip + i] - reference[i];
    // Differences reach 65535, whose square does not fit an int, hence the product in double.
    sum += static_cast<double>(difference) * difference;
    figures.maximum = std::max(figures.maximum, std::abs(difference));
  }
  figures.rms = figures.compared == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(figures.compared));
  return figures;
}

}  // namespace mpeg_test
