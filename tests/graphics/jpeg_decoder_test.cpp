// JPEG decoding through libjpeg: the surface rules for colour and grey, the
// bitmap module, the statuses, and files the decoder gives up on.
#include "graphics/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "jpeg_writer.h"
#include "reference_pictures.h"

namespace {

using fixtures::JpegColours;
using graphics::JpegStatus;
using graphics::PixelFormat;
using graphics::Surface;

// Decodes JPEGs both onto a surface and into a bitmap, and checks the pixels and the returned
// status. Most inputs are encoded in memory, flat ones by repeating one pixel's samples over the
// picture; others come from a folder of vectors, and the tests that need it are skipped when it is
// absent. Surfaces start out white, so pixels the decoder left alone can be told from painted
// ones. The surface path returns a bare status, while the bitmap path returns a status with an
// optional picture.
std::vector<std::uint8_t> flatJpeg(int width, int height, JpegColours colours, std::vector<std::uint8_t> sample) {
  std::vector<std::uint8_t> samples;
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), sample.begin(), sample.end());
  return fixtures::encodeJpeg(width, height, colours, samples, 100);
}

// Reads raw bytes: binary mode prevents line-end translation, and the buffer iterators do not skip
// whitespace values. A file that cannot be opened gives an empty vector, which the decoder answers
// with Broken.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Fills all 640x480 pixels with white, the value that tests expect wherever nothing was drawn.
Surface keyedSurface(const PixelFormat& format) {
  Surface surface(640, 480, format);
  graphics::fillRect(surface, 0, 0, 640, 480, 255, 255, 255);
  return surface;
}

TEST(JpegDecoder, GreyGoesThroughTheTableOfHalvings) {
  // Channels lose their low bits without rounding. Grey 8 in 565 gives 8 >> 3 = 1 for red and blue
  // and 8 >> 2 = 2 for green; in 555 all three give 1, and 24-bit pixels keep the 8.
  const struct {
    PixelFormat format;
    int grey;
    std::uint32_t expected;
  } cases[] = {
      {PixelFormat::rgb565(), 8, (1u << 11) | (2u << 5) | 1u},
      {PixelFormat::rgb565(), 255, 0xFFFF},
      {PixelFormat::rgb555(), 8, (1u << 10) | (1u << 5) | 1u},
      {PixelFormat::rgb888(), 8, 0x080808},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.format.bytesPerPixel) + " bytes, grey " + std::to_string(c.grey));
    Surface surface = keyedSurface(c.format);
    // 16x8 is exactly two JPEG blocks of one flat value, so there is no detail for the compression
    // to change and exact values can be expected.
    const auto jpeg = flatJpeg(16, 8, JpegColours::Grey, {static_cast<std::uint8_t>(c.grey)});
    EXPECT_EQ(graphics::decodeJpegToSurface(jpeg, surface), JpegStatus::Decoded);
    EXPECT_EQ(surface.pixel(0, 0), c.expected);
    EXPECT_EQ(surface.pixel(15, 7), c.expected);
    // The rest keeps what was there.
    EXPECT_EQ(surface.pixel(16, 0), packColour(c.format, 255, 255, 255));
    EXPECT_EQ(surface.pixel(0, 8), packColour(c.format, 255, 255, 255));
  }
}

TEST(JpegDecoder, BitmapModuleKeepsEveryRowInOrder) {
  std::vector<std::uint8_t> samples;
  // The change from black to white falls on the border of two 8x8 blocks, so neither block holds
  // an edge that would blur its values.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) samples.push_back(static_cast<std::uint8_t>(y < 8 ? 0 : 255));
  const auto jpeg = fixtures::encodeJpeg(8, 16, JpegColours::Grey, samples, 100);
  const graphics::JpegBitmap result = graphics::decodeJpegBitmap(jpeg);
  // The checks below dereference the optional bitmap, so the test must stop here if there is none.
  ASSERT_TRUE(result.bitmap);
  EXPECT_EQ(result.status, JpegStatus::Decoded);
  EXPECT_EQ(result.bitmap->width, 8);
  EXPECT_EQ(result.bitmap->height, 16);
  // Rows 1 and 14 mirror each other in a picture of 16 rows, so a bitmap stored upside down would
  // swap the two colours and fail both checks.
  EXPECT_EQ(result.bitmap->at(3, 1), 0x000000u);   // top half black
  EXPECT_EQ(result.bitmap->at(3, 14), 0xFFFFFFu);  // bottom half white
}

TEST(JpegDecoder, ColourMatchesLibjpegsOwnOutputThroughTheHalvings) {
  const std::optional<std::filesystem::path> folder = testing_support::vectorsFolder("jpeg");
  if (!folder) GTEST_SKIP() << "no JPEG vectors at " << MONOGATARI_VECTORS_DIR << "/jpeg";
  for (const char* name : {"gen_baseline_420_q85", "gen_baseline_444_q90", "gen_baseline_422_opt", "gen_gray"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> file = fileBytes(*folder / "generated" / (std::string(name) + ".jpg"));
    const std::filesystem::path extension = std::string(name) == "gen_gray" ? ".pgm" : ".ppm";
    const auto reference =
        testing_support::readNetpbm(*folder / "ref_djpeg" / "generated" / (name + extension.string()));
    // A missing reference fails this name but lets the loop go on to the others.
    if (!reference) {
      ADD_FAILURE() << "no reference for " << name;
      continue;
    }
    const graphics::JpegBitmap bitmap = graphics::decodeJpegBitmap(file);
    ASSERT_TRUE(bitmap.bitmap);
    // The comparison has no tolerance: a decoder setting that changes even one pixel against the
    // reference fails here.
    EXPECT_TRUE(bitmap.bitmap->pixels == reference->rgb);

    for (const PixelFormat& format : {PixelFormat::rgb565(), PixelFormat::rgb888()}) {
      Surface surface = keyedSurface(format);
      EXPECT_EQ(graphics::decodeJpegToSurface(file, surface), JpegStatus::Decoded);
      // Red and blue drop three bits in the two-byte format, and green drops two. For 0x123456
      // that gives 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10, packed as 0x11AA. The green
      // rule fits 565 only, so adding 555 to the list of formats would need its own case.
      const int halvings = format.bytesPerPixel == 2 ? 3 : 0;
      int differing = 0;
      for (int y = 0; y < reference->height; ++y)
        for (int x = 0; x < reference->width; ++x) {
          const std::uint32_t rgb = reference->rgb[static_cast<std::size_t>(y * reference->width + x)];
          const std::uint32_t expected = (((rgb >> 16) >> halvings) << format.redShift) |
                                         ((((rgb >> 8) & 0xFF) >> (halvings == 3 ? 2 : 0)) << format.greenShift) |
                                         (((rgb & 0xFF) >> halvings) << format.blueShift);
          // Mismatches are counted, so a bad format gives one failure with a total instead of one
          // for each pixel.
          differing += surface.pixel(x, y) != expected;
        }
      EXPECT_EQ(differing, 0) << format.bytesPerPixel << " bytes per pixel";
    }
  }
}

TEST(JpegDecoder, CmykLeavesTheSurfaceAsItWas) {
  const PixelFormat format = PixelFormat::rgb565();
  Surface surface = keyedSurface(format);
  // CMYK takes four samples for each pixel. The file itself is well formed, so the status comes
  // from its colour space and not from damage.
  const auto jpeg = flatJpeg(16, 16, JpegColours::Cmyk, {10, 200, 30, 0});
  EXPECT_EQ(graphics::decodeJpegToSurface(jpeg, surface), JpegStatus::UnsupportedFormat);
  EXPECT_EQ(surface.pixel(0, 0), 0xFFFFu);
  const graphics::JpegBitmap bitmap = graphics::decodeJpegBitmap(jpeg);
  EXPECT_FALSE(bitmap.bitmap);
  EXPECT_EQ(bitmap.status, JpegStatus::UnsupportedFormat);
}

TEST(JpegDecoder, LargerPicturesAreCutAtTheSurface) {
  // The picture is 60 columns wider and 20 rows taller than the surface. Black in the last pixel
  // shows that drawing reaches the corner, and cutting does not change the status from Decoded.
  const auto jpeg = flatJpeg(700, 500, JpegColours::Grey, {0});
  Surface surface = keyedSurface(PixelFormat::rgb565());
  EXPECT_EQ(graphics::decodeJpegToSurface(jpeg, surface), JpegStatus::Decoded);
  EXPECT_EQ(surface.pixel(639, 479), 0u);
}

// libjpeg's standard error handler exits the process, so reaching the checks at all is part of
// what is tested.
TEST(JpegDecoder, DamagedFilesReturnAStatusInsteadOfEndingTheProgram) {
  std::vector<std::uint8_t> noise;
  // Repeatable values from 0 to 250 that compress badly, so half of the encoded file still reaches
  // into the picture data, past the headers.
  for (int i = 0; i < 128 * 128 * 3; ++i) noise.push_back(static_cast<std::uint8_t>(i * 7919 % 251));
  const auto good = fixtures::encodeJpeg(128, 128, JpegColours::Rgb, noise, 90);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    JpegStatus expected;
  } cases[] = {
      {"empty", {}, JpegStatus::Broken},
      {"not a JPEG", {'B', 'M', 0, 0, 0, 0}, JpegStatus::Broken},
      {"only the start marker", {0xFF, 0xD8, 0xFF}, JpegStatus::Broken},
      {"cut after the header",
       std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       JpegStatus::PartlyInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface = keyedSurface(PixelFormat::rgb565());
    EXPECT_EQ(graphics::decodeJpegToSurface(c.bytes, surface), c.expected);
    // Both entry points must judge the same bytes alike.
    EXPECT_EQ(graphics::decodeJpegBitmap(c.bytes).status, c.expected);
  }
}

TEST(JpegDecoder, ReleasedSurface) {
  // A default-constructed surface has no pixels to draw on. The JPEG is a good one, so the status
  // can come only from the surface.
  Surface released;
  EXPECT_EQ(graphics::decodeJpegToSurface(flatJpeg(8, 8, JpegColours::Grey, {1}), released), JpegStatus::SurfaceLocked);
}

TEST(JpegDecoder, EveryVectorGivesAPictureOrAStatus) {
  const std::optional<std::filesystem::path> folder = testing_support::vectorsFolder("jpeg");
  if (!folder) GTEST_SKIP() << "no JPEG vectors at " << MONOGATARI_VECTORS_DIR << "/jpeg";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
    if (entry.path().extension() != ".jpg") continue;
    SCOPED_TRACE(entry.path().string());
    Surface surface = keyedSurface(PixelFormat::rgb565());
    const std::vector<std::uint8_t> bytes = fileBytes(entry.path());
    // The status is ignored here: the call just has to return for whatever the file holds.
    graphics::decodeJpegToSurface(bytes, surface);
    const graphics::JpegBitmap bitmap = graphics::decodeJpegBitmap(bytes);
    const bool pictured = bitmap.status == JpegStatus::Decoded || bitmap.status == JpegStatus::PartlyInvalid;
    // A picture must come with Decoded or PartlyInvalid and with no other status, so callers may
    // rely on either the status or the optional.
    EXPECT_EQ(bitmap.bitmap.has_value(), pictured);
    ++files;
  }
  // Keeps a folder without JPEGs from passing as a success.
  EXPECT_GT(files, 0);
  // The damaged ones the decoder gets through say so.
  Surface surface = keyedSurface(PixelFormat::rgb565());
  EXPECT_EQ(graphics::decodeJpegToSurface(fileBytes(*folder / "generated" / "gen_truncated_4000B.jpg"), surface),
            JpegStatus::PartlyInvalid);
  EXPECT_EQ(graphics::decodeJpegToSurface(fileBytes(*folder / "generated" / "gen_cmyk_imagemagick.jpg"), surface),
            JpegStatus::UnsupportedFormat);
}

}  // namespace
