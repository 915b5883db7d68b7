// The libjpeg adapter: the decompression calls in their order, an error
// manager that returns here instead of ending the program, and the two
// output modules (surface rows and in-memory bitmap).
#include "graphics/jpeg_decoder.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "graphics/bmp_decoder.h"

namespace graphics {
namespace {

struct RecoveringErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf recovery;
};

[[noreturn]] void recoverFromError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<RecoveringErrorManager*>(info->err)->recovery, 1);
}

// Warnings are counted by the standard manager; nothing is printed.
void dropMessage(j_common_ptr) {}

class OutputModule {
 public:
  // Set-up after the header: false (with `status` set) abandons the decoding.
  virtual bool setUp(j_decompress_ptr info) = 0;
  virtual void putRow(int row, const JSAMPLE* samples, bool grey) = 0;
  JpegStatus status = JpegStatus::Decoded;

 protected:
  ~OutputModule() = default;
};

bool withinBitmapLimits(j_decompress_ptr info) {
  return info->output_width <= static_cast<JDIMENSION>(kMaxBitmapSide) &&
         info->output_height <= static_cast<JDIMENSION>(kMaxBitmapSide) &&
         static_cast<long long>(info->output_width) * info->output_height <= kMaxBitmapPixels;
}

constexpr JDIMENSION kRowOffset = 4;

// Runs the decoder over the source with the module. No C++ object with a
// destructor lives in this frame, so the jump back from the error manager
// skips nothing.
JpegStatus runDecoder(std::span<const std::uint8_t> data, OutputModule& module) {
  jpeg_decompress_struct info{};
  RecoveringErrorManager error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = recoverFromError;
  error.manager.output_message = dropMessage;
  if (setjmp(error.recovery) != 0) {
    jpeg_destroy_decompress(&info);
    return JpegStatus::Broken;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);

  JSAMPARRAY buffer = nullptr;
  bool grey = info.out_color_space == JCS_GRAYSCALE;
  if (info.out_color_space != JCS_GRAYSCALE && info.out_color_space != JCS_RGB) {
    module.status = JpegStatus::UnsupportedFormat;
  } else {
    jpeg_calc_output_dimensions(&info);
    if (!withinBitmapLimits(&info)) {
      module.status = JpegStatus::Broken;
    } else if (module.setUp(&info)) {
      // Room for the widest row an output module may ask for (a 32-bit word a
      // pixel), and for starting it off the 32-byte grid: the library's vector
      // colour conversion writes aligned rows past the cache, which the module
      // reading the row straight after would then wait for.
      const JDIMENSION rowBytes = info.output_width * 4 + kRowOffset;
      buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
      buffer[0] += kRowOffset;
    }
  }
  if (buffer == nullptr) {
    jpeg_destroy_decompress(&info);
    return module.status;
  }

  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    const int row = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, buffer, 1);
    module.putRow(row, buffer[0], grey);
  }
  jpeg_finish_decompress(&info);
  const bool warned = error.manager.num_warnings > 0;
  jpeg_destroy_decompress(&info);
  return warned ? JpegStatus::PartlyInvalid : JpegStatus::Decoded;
}

// Writes rows straight into surface memory in the surface's pixel format,
// each channel cut to its width by halvings (no rounding, no dithering).
class SurfaceModule final : public OutputModule {
 public:
  explicit SurfaceModule(Surface& surface) : surface_(surface) {}

  bool setUp(j_decompress_ptr info) override {
    if (surface_.empty()) {
      status = JpegStatus::SurfaceLocked;
      return false;
    }
    const PixelFormat& format = surface_.format();
    width_ = std::min(static_cast<int>(info->output_width), surface_.width());
    // For 16-bit surfaces colour rows come as one 32-bit word per pixel
    // (0x00RRGGBB), so the halvings become a shift and a mask per channel
    // that the compiler can do for many pixels at once.
    wordShifts_ = {wordShift(16, format.redMax, format.redShift), wordShift(8, format.greenMax, format.greenShift),
                   wordShift(0, format.blueMax, format.blueShift)};
    wordRows_ = info->out_color_space == JCS_RGB && format.bytesPerPixel == 2 &&
                std::all_of(wordShifts_.begin(), wordShifts_.end(), [](int shift) { return shift >= 0; });
    if (wordRows_) info->out_color_space = JCS_EXT_BGRX;
    // One table per channel: the sample halved to the channel's width and
    // moved to its place.
    const int redHalvings = halvings(format.redMax);
    const int greenHalvings = halvings(format.greenMax);
    const int blueHalvings = halvings(format.blueMax);
    for (std::uint32_t sample = 0; sample < 256; ++sample) {
      red_[sample] = (sample >> redHalvings) << format.redShift;
      green_[sample] = (sample >> greenHalvings) << format.greenShift;
      blue_[sample] = (sample >> blueHalvings) << format.blueShift;
      grey_[sample] = red_[sample] | green_[sample] | blue_[sample];
    }
    return true;
  }

  void putRow(int row, const JSAMPLE* samples, bool grey) override {
    if (row >= surface_.height()) return;
    if (wordRows_) {
      writeWordRow(surface_.row(row), samples);
    } else if (surface_.format().bytesPerPixel == 2) {
      writeRow<2>(surface_.row(row), samples, grey);
    } else {
      writeRow<3>(surface_.row(row), samples, grey);
    }
  }

 private:
  // How often 255 must be halved to fit the channel: 3 for 5 bits, 2 for 6, 0 for 8.
  static int halvings(std::uint32_t max) {
    int count = 0;
    for (std::uint32_t value = 255; value > max && value > 0; value >>= 1) ++count;
    return count;
  }

  // The right shift that takes a channel's sample from bit `sampleBit` of the
  // pixel word to its halved place (negative: the layout needs a left shift).
  static int wordShift(int sampleBit, std::uint32_t max, int shift) { return sampleBit + halvings(max) - shift; }

  // Everything the loop reads is copied to locals first: the byte stores
  // could alias members, which would keep the compiler from vectorising.
  void writeWordRow(std::uint8_t* out, const JSAMPLE* samples) const {
    const PixelFormat& format = surface_.format();
    const std::uint32_t redMask = format.redMask, greenMask = format.greenMask, blueMask = format.blueMask;
    const int redShift = wordShifts_[0], greenShift = wordShifts_[1], blueShift = wordShifts_[2];
    const int width = width_;
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, samples + 4 * x, 4);
      const auto pixel = static_cast<std::uint16_t>(
          ((word >> redShift) & redMask) | ((word >> greenShift) & greenMask) | ((word >> blueShift) & blueMask));
      std::memcpy(out + 2 * x, &pixel, 2);
    }
  }

  template <int Bytes>
  void writeRow(std::uint8_t* out, const JSAMPLE* samples, bool grey) const {
    const int width = width_;
    if (grey) {
      for (int x = 0; x < width; ++x) store<Bytes>(out + x * Bytes, grey_[samples[x]]);
      return;
    }
    for (int x = 0; x < width; ++x) {
      const JSAMPLE* rgb = samples + x * 3;
      store<Bytes>(out + x * Bytes, red_[rgb[0]] | green_[rgb[1]] | blue_[rgb[2]]);
    }
  }

  // One store per pixel, lowest byte first.
  template <int Bytes>
  static void store(std::uint8_t* at, std::uint32_t value) {
    if constexpr (Bytes == 2) {
      const std::uint16_t word = static_cast<std::uint16_t>(value);
      std::memcpy(at, &word, 2);
    } else {
      at[0] = static_cast<std::uint8_t>(value);
      at[1] = static_cast<std::uint8_t>(value >> 8);
      at[2] = static_cast<std::uint8_t>(value >> 16);
    }
  }

  Surface& surface_;
  int width_ = 0;
  bool wordRows_ = false;
  std::array<int, 3> wordShifts_{};
  std::array<std::uint32_t, 256> red_{}, green_{}, blue_{}, grey_{};
};

// Builds the in-memory bitmap; rows the decoder never delivers stay black.
class BitmapModule final : public OutputModule {
 public:
  bool setUp(j_decompress_ptr info) override {
    bitmap.width = static_cast<int>(info->output_width);
    bitmap.height = static_cast<int>(info->output_height);
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);
    return true;
  }

  void putRow(int row, const JSAMPLE* samples, bool grey) override {
    if (row >= bitmap.height) return;
    std::uint32_t* out = bitmap.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width);
    for (int x = 0; x < bitmap.width; ++x) {
      const std::uint32_t r = grey ? samples[x] : samples[x * 3];
      const std::uint32_t g = grey ? samples[x] : samples[x * 3 + 1];
      const std::uint32_t b = grey ? samples[x] : samples[x * 3 + 2];
      out[x] = (r << 16) | (g << 8) | b;
    }
  }

  Bitmap bitmap;
};

JpegBitmap toResult(JpegStatus status, BitmapModule& module) {
  JpegBitmap result;
  result.status = status;
  if (status == JpegStatus::Decoded || status == JpegStatus::PartlyInvalid) result.bitmap = std::move(module.bitmap);
  return result;
}

}  // namespace

JpegStatus decodeJpegToSurface(std::span<const std::uint8_t> data, Surface& surface) {
  SurfaceModule module(surface);
  return runDecoder(data, module);
}

JpegBitmap decodeJpegBitmap(std::span<const std::uint8_t> data) {
  BitmapModule module;
  return toResult(runDecoder(data, module), module);
}

}  // namespace graphics
