// JPEG fixture encoder over libjpeg's compressor.
#include "jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace fixtures {

// Compresses tightly packed 8-bit samples into a JPEG held in memory, feeding libjpeg one row at a
// time; `samples` must cover width * height * components bytes. libjpeg's standard error handler
// ends the process on a fatal error, so no failure is returned.
std::vector<std::uint8_t> encodeJpeg(int width, int height, JpegColours colours,
                                     const std::vector<std::uint8_t>& samples, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  const int components = colours == JpegColours::Rgb ? 3 : colours == JpegColours::Grey ? 1 : 4;
  info.input_components = components;
  info.in_color_space = colours == JpegColours::Rgb ? JCS_RGB : colours == JpegColours::Grey ? JCS_GRAYSCALE : JCS_CMYK;
  // The defaults depend on the input colour space, so that must be set first; they would also
  // overwrite a quality set earlier.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + static_cast<std::size_t>(info.next_scanline) *
                                                             static_cast<std::size_t>(width * components));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // jpeg_mem_dest allocated this buffer and destroying the compressor does not release it, hence
  // the copy and the separate free.
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace fixtures
