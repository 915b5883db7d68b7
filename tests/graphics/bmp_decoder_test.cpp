// Bitmap files: every depth and header kind, run-length expansion, files that
// lie about themselves, and the bmpsuite files against their renderings.
#include "graphics/bmp_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "reference_pictures.h"

namespace {

using fixtures::BmpFile;
using graphics::Bitmap;
using graphics::decodeBitmapFile;

// Hands the string's bytes to the decoder as a view without copying them; the string has to live
// until the call returns.
std::optional<Bitmap> decode(const std::string& bytes) {
  return decodeBitmapFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Colours that every depth stores exactly, 5-bit channels included.
const std::vector<std::uint32_t> kColours = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x840810};
// Five pixels do not fill a multiple of four bytes at any depth used here except 32 bits, so
// nearly every case also tests the row padding. A 24-bit row, for example, has 15 bytes and is
// stored in 16.
constexpr int kWidth = 5;
constexpr int kHeight = 3;

// Shifts the colours by two from row to row. With six colours the rows start with indices 0, 2 and
// 4, so a picture with its rows in the wrong order does not match.
std::uint8_t indexAt(int x, int y, std::size_t colours) { return static_cast<std::uint8_t>((x + 2 * y) % colours); }

// The picture every depth must decode to, top row first, as the decoder returns it.
std::vector<std::uint32_t> expectedPixels(std::size_t colours) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(kColours[indexAt(x, y, colours)]);
  return pixels;
}

// The colour table gets just the first `colours` entries, and indexAt stays below that number, so
// no pixel points past the table.
BmpFile indexed(int bits, std::size_t colours) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) indices.push_back(indexAt(x, y, colours));
  return fixtures::indexedBmp(
      bits, kWidth, kHeight,
      std::vector<std::uint32_t>(kColours.begin(), kColours.begin() + static_cast<long>(colours)), indices);
}

// Direct-colour pixels packed by `pack` into `bytes` bytes each, bottom row first.
BmpFile direct(int bits, const std::function<std::uint32_t(std::uint32_t)>& pack) {
  BmpFile file;
  file.width = kWidth;
  file.height = kHeight;
  file.bitsPerPixel = bits;
  // Rows are padded to the stride and stored from the bottom. At 16 bits a row has 10 bytes in a
  // stride of 12, so picture row 0 starts at byte 24 and row 2 at byte 0.
  const std::size_t stride = fixtures::bmpRowStride(bits, kWidth);
  file.pixelData.assign(stride * kHeight, 0);
  const std::vector<std::uint32_t> pixels = expectedPixels(kColours.size());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The packed value is written lowest byte first, the order bitmap files use: 0x7C00 becomes
      // 0x00, 0x7C.
      const std::uint32_t value = pack(pixels[static_cast<std::size_t>(y * kWidth + x)]);
      for (int byte = 0; byte < bits / 8; ++byte)
        file.pixelData[static_cast<std::size_t>(kHeight - 1 - y) * stride +
                       static_cast<std::size_t>(x * bits / 8 + byte)] = static_cast<std::uint8_t>(value >> (8 * byte));
    }
  return file;
}

// Picks one 8-bit channel out of 0xRRGGBB: shift 16 for red, 8 for green, 0 for blue.
std::uint32_t channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// A way to build one file, with the number of kColours its picture uses. That number selects the
// expected pixels, so it must agree with the one given to indexed() or expectedPixels().
struct DepthCase {
  const char* name;
  std::function<BmpFile()> make;
  std::size_t colours;
};

TEST(BitmapDecoder, EveryDepthAndHeaderKindGivesTheSamePicture) {
  const DepthCase cases[] = {
      {"1-bit", [] { return indexed(1, 2); }, 2},
      {"4-bit", [] { return indexed(4, 6); }, 6},
      {"8-bit", [] { return indexed(8, 6); }, 6},
      {"8-bit, fewer colours used than the depth allows",
       [] {
         BmpFile f = indexed(8, 6);
         // The header may announce a table shorter than the 256 entries that 8 bits allow. The
         // pixel indices 0 to 5 stay within it.
         f.coloursUsed = 6;
         return f;
       },
       6},
      {"8-bit core header",
       [] {
         BmpFile f = indexed(8, 6);
         f.coreHeader = true;
         // A core header has no field for the number of colours, so an 8-bit file needs the full
         // table of 256 entries; the six real colours go in front.
         f.palette.resize(256);
         std::copy(kColours.begin(), kColours.end(), f.palette.begin());
         return f;
       },
       6},
      {"24-bit", [] { return fixtures::rgbBmp(kWidth, kHeight, expectedPixels(6)); }, 6},
      {"24-bit core header",
       [] {
         BmpFile f = fixtures::rgbBmp(kWidth, kHeight, expectedPixels(6));
         f.coreHeader = true;
         return f;
       },
       6},
      {"24-bit after OH",
       [] {
         BmpFile f = fixtures::rgbBmp(kWidth, kHeight, expectedPixels(6));
         // The letters OH in front of the bitmap must make no difference to the picture.
         f.ohPrefix = true;
         return f;
       },
       6},
      {"16-bit 5-5-5",
       [] {
         return direct(16, [](std::uint32_t c) {
           // 0x840810 has the five-bit values 16, 1 and 2, packed as 0x4022. Decoding has to
           // spread them over the full range: 16 must come back as 0x84, where a bare shift would
           // give 0x80.
           return (channel(c, 16) >> 3 << 10) | (channel(c, 8) >> 3 << 5) | (channel(c, 0) >> 3);
         });
       },
       6},
      {"16-bit fields 5-6-5",
       [] {
         BmpFile f = direct(16, [](std::uint32_t c) {
           return (channel(c, 16) >> 3 << 11) | (channel(c, 8) >> 2 << 5) | (channel(c, 0) >> 3);
         });
         // Compression 3 means that the channel masks are stored in the file. They have to
         // describe the same layout as the packing above, here with six bits for green.
         f.compression = 3;
         f.bitFields = {0xF800, 0x07E0, 0x001F};
         return f;
       },
       6},
      {"32-bit", [] { return direct(32, [](std::uint32_t c) { return c; }); }, 6},
      {"32-bit fields, channels reversed",
       [] {
         BmpFile f = direct(
             32, [](std::uint32_t c) { return (channel(c, 0) << 24) | (channel(c, 8) << 16) | (channel(c, 16) << 8); });
         f.compression = 3;
         // Red sits in the second byte and blue in the top one, so pure red 0xFF0000 is stored as
         // 0x0000FF00. A decoder that ignored the masks would mix up the channels.
         f.bitFields = {0x0000FF00, 0x00FF0000, 0xFF000000};
         return f;
       },
       6},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Bitmap> bitmap = decode(fixtures::writeBmp(c.make()));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, kWidth);
    EXPECT_EQ(bitmap->height, kHeight);
    EXPECT_EQ(bitmap->pixels, expectedPixels(c.colours));
  }
}

TEST(BitmapDecoder, TopDownRowsAreNotTurned) {
  BmpFile file = fixtures::rgbBmp(kWidth, kHeight, expectedPixels(6));
  // The same rows read as top-down show the picture upside down.
  file.height = -kHeight;
  // A negative height marks rows stored from the top. The pixel data was written bottom row first
  // and is not changed, so row y of the result is row 2 - y of the upright picture.
  const std::optional<Bitmap> bitmap = decode(fixtures::writeBmp(file));
  ASSERT_TRUE(bitmap);
  const std::vector<std::uint32_t> upright = expectedPixels(6);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      EXPECT_EQ(bitmap->at(x, y), upright[static_cast<std::size_t>((kHeight - 1 - y) * kWidth + x)]);
}

TEST(BitmapDecoder, Rle4OfWidthNineDecodesLikeTheUncompressedPicture) {
  const std::vector<std::uint8_t> indices = {
      1, 1, 1, 1, 2, 3, 4, 5, 6,                             // top row
      7, 8, 7, 8, 7, 8, 7, 8, 7, 0, 0, 0, 9, 9, 9, 9, 9, 9,  // bottom row
  };
  std::vector<std::uint32_t> palette;
  // The factor gives 16 different colours without a carry between channels, since 15 * 0x0F is
  // still below 256. A wrong index therefore shows up as a wrong colour.
  for (std::uint32_t i = 0; i < 16; ++i) palette.push_back(i * 0x0F0E0D);
  BmpFile rle;
  rle.width = 9;
  rle.height = 3;
  rle.bitsPerPixel = 4;
  rle.compression = 2;
  rle.palette = palette;
  // A pair is a count and a byte with two 4-bit indices used in turn; a count of 0 introduces a
  // command or an absolute run. 11, 0x78 would give eleven pixels 7, 8, 7 and so on, of which nine
  // fit. The absolute run 0x23, 0x45, 0x60 holds 2, 3, 4, 5, 6, and its last half byte is unused.
  rle.pixelData = {
      0,  2,    3, 0, 6,    0x99, 0,    0,  // bottom row: delta 3 right, a run of six 9s, end of line
      11, 0x78, 0, 0,                       // a run longer than the row is cut at the width
      4,  0x11, 0, 5, 0x23, 0x45, 0x60, 0,  // a run, then an absolute run of 5 padded to 4 bytes
      0,  1,                                // end of bitmap
  };
  const std::optional<Bitmap> expanded = decode(fixtures::writeBmp(rle));
  const std::optional<Bitmap> plain = decode(fixtures::writeBmp(fixtures::indexedBmp(4, 9, 3, palette, indices)));
  ASSERT_TRUE(expanded);
  ASSERT_TRUE(plain);
  EXPECT_EQ(expanded->pixels, plain->pixels);
  // The expansion keeps the row stride of the 4-bit depth: 8 bytes for 9 pixels.
  const std::vector<std::uint8_t> rows = graphics::expandRunLengths(rle.pixelData, 4, 9, 3, 8);
  EXPECT_EQ(rows.size(), 24u);
  // The expanded rows keep the file's order, bottom row first, so byte 8 begins the middle row
  // with its indices 7 and 8.
  EXPECT_EQ(rows[8], 0x78);
}

TEST(BitmapDecoder, Rle8SkippedPixelsAndCutStreamsStayIndexZero) {
  // Colour 0 is deliberately not black here: pixels the stream skips must take the table's first
  // colour, and black would mean they were left as plain zeros.
  const std::vector<std::uint32_t> palette = {0x102030, 0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0, 0xE0E0E0};
  BmpFile rle;
  rle.width = 5;
  rle.height = 3;
  rle.bitsPerPixel = 8;
  rle.compression = 1;
  rle.palette = palette;
  rle.pixelData = {
      0, 3, 1, 2, 3, 0,  // bottom row: absolute run of 3 (odd, so padded), ...
      2, 4, 0, 0,        // ... a run of two 4s, end of line
      0, 2, 1, 0,        // middle row: delta one right
      1, 5,              // one 5, then the stream ends without end of line or bitmap
  };
  // A run-length stream that simply stops still gives a picture with what was read so far.
  // Uncompressed data that is too short is refused instead, as the tests below show.
  const std::optional<Bitmap> bitmap = decode(fixtures::writeBmp(rle));
  ASSERT_TRUE(bitmap);
  const std::uint32_t z = palette[0];
  const std::vector<std::uint32_t> expected = {
      z,          z,          z,          z,          z,           // never reached
      z,          palette[5], z,          z,          z,           // after the delta
      palette[1], palette[2], palette[3], palette[4], palette[4],  // bottom row
  };
  EXPECT_EQ(bitmap->pixels, expected);
}

TEST(BitmapDecoder, FilesThatLieAboutThemselvesAreNoPicture) {
  const BmpFile good = indexed(8, 6);
  // The unchanged file has to decode first; otherwise the refusals below might come from the base
  // file and not from the one thing each case alters.
  ASSERT_TRUE(decode(fixtures::writeBmp(good)));
  const struct {
    const char* name;
    std::function<std::string()> make;
  } cases[] = {
      {"empty file", [] { return std::string(); }},
      {"no BM",
       [&] {
         std::string s = fixtures::writeBmp(good);
         s[1] = 'X';
         return s;
       }},
      {"OH without a bitmap after it", [] { return std::string("OH"); }},
      {"cut inside the header", [&] { return fixtures::writeBmp(good).substr(0, 20); }},
      {"header size past the file",
       [&] {
         BmpFile f = good;
         f.headerSize = 4000;
         return fixtures::writeBmp(f);
       }},
      {"header size of no known kind",
       [&] {
         BmpFile f = good;
         // 20 bytes fits neither the core header of 12 bytes nor the info header of 40 and its
         // longer successors.
         f.headerSize = 20;
         return fixtures::writeBmp(f);
       }},
      {"pixel offset past the file",
       [&] {
         BmpFile f = good;
         f.pixelOffset = 1 << 20;
         return fixtures::writeBmp(f);
       }},
      {"taller than its pixel data",
       [&] {
         BmpFile f = good;
         // 400 rows of 8 bytes need 3200 bytes, and the file has pixel data for three rows.
         f.height = 400;
         return fixtures::writeBmp(f);
       }},
      {"wider than its pixel data",
       [&] {
         BmpFile f = good;
         f.width = 4000;
         return fixtures::writeBmp(f);
       }},
      {"width zero",
       [&] {
         BmpFile f = good;
         f.width = 0;
         return fixtures::writeBmp(f);
       }},
      {"negative width",
       [&] {
         BmpFile f = good;
         f.width = -5;
         return fixtures::writeBmp(f);
       }},
      {"height zero",
       [&] {
         BmpFile f = good;
         f.height = 0;
         return fixtures::writeBmp(f);
       }},
      {"larger than any picture",
       [&] {
         BmpFile f = good;
         // Run-length data has no size that could be checked against the dimensions: 0, 1 is a
         // complete stream that ends at once. So 30000 by 30000 must be refused for its size
         // alone, before memory for 900 million pixels is requested.
         f.compression = 1;
         f.width = 30000;
         f.height = 30000;
         f.pixelData = {0, 1};
         return fixtures::writeBmp(f);
       }},
      {"two bits per pixel",
       [&] {
         BmpFile f = good;
         f.bitsPerPixel = 2;
         return fixtures::writeBmp(f);
       }},
      {"JPEG inside",
       [&] {
         BmpFile f = good;
         // Compression 4 marks an embedded JPEG, which is not decoded.
         f.compression = 4;
         return fixtures::writeBmp(f);
       }},
      {"RLE8 on a 4-bit header",
       [&] {
         BmpFile f = good;
         f.bitsPerPixel = 4;
         // RLE8 belongs to 8 bits per pixel, so the depth and the compression contradict each
         // other.
         f.compression = 1;
         return fixtures::writeBmp(f);
       }},
      {"RLE stored top-down",
       [&] {
         BmpFile f = good;
         f.compression = 1;
         // The format allows top-down rows for uncompressed files only.
         f.height = -3;
         return fixtures::writeBmp(f);
       }},
      {"colour table past the end",
       [&] {
         BmpFile f = good;
         // A count of 0 stands for the full table of 256 entries, but the file ends after two of
         // them.
         f.coloursUsed = 0;
         f.palette.resize(2);
         f.pixelData.clear();
         return fixtures::writeBmp(f);
       }},
      {"bit fields cut off",
       [&] {
         BmpFile f = direct(16, [](std::uint32_t) { return 0u; });
         f.compression = 3;
         f.pixelData.clear();
         // The file and info headers take 14 + 40 = 54 bytes and the masks follow, so 56 bytes cut
         // the first mask in half.
         return fixtures::writeBmp(f).substr(0, 56);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decode(c.make()));
  }
}

TEST(BitmapDecoder, MissingPaddingOfTheLastRowIsAccepted) {
  std::string bytes = fixtures::writeBmp(fixtures::rgbBmp(kWidth, kHeight, expectedPixels(6)));
  // 5 pixels of 3 bytes are padded by one byte per row.
  bytes.pop_back();
  const std::optional<Bitmap> bitmap = decode(bytes);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->pixels, expectedPixels(6));
  // The second byte removed belongs to the last pixel of the top row, which is stored last. Now
  // real picture data is missing, and the file is refused.
  bytes.pop_back();
  EXPECT_FALSE(decode(bytes));
}

// Renderings where skipped run-length pixels show colour index 0, as here.
const struct {
  // Both paths are relative to the bitmap vectors folder. Several files share a rendering, such as
  // the run-length, core header, top-down and plain versions of pal8, because they hold the same
  // picture stored in different ways.
  const char* bitmap;
  const char* rendering;
} kRenderedSuite[] = {
    {"bmpsuite/g/pal1.bmp", "ref_ppm/html_pal1.ppm"},
    {"bmpsuite/g/pal4.bmp", "ref_ppm/html_pal4.ppm"},
    {"bmpsuite/g/pal4gs.bmp", "ref_ppm/html_pal4gs.ppm"},
    {"bmpsuite/g/pal8.bmp", "ref_ppm/html_pal8.ppm"},
    {"bmpsuite/g/pal8gs.bmp", "ref_ppm/html_pal8gs.ppm"},
    {"bmpsuite/g/pal8w124.bmp", "ref_ppm/html_pal8w124.ppm"},
    {"bmpsuite/g/pal8w125.bmp", "ref_ppm/html_pal8w125.ppm"},
    {"bmpsuite/g/pal8w126.bmp", "ref_ppm/html_pal8w126.ppm"},
    {"bmpsuite/g/pal8rle.bmp", "ref_ppm/html_pal8.ppm"},
    {"bmpsuite/g/pal4rle.bmp", "ref_ppm/html_pal4.ppm"},
    {"bmpsuite/g/pal8os2.bmp", "ref_ppm/html_pal8.ppm"},
    {"bmpsuite/g/pal8topdown.bmp", "ref_ppm/html_pal8.ppm"},
    {"bmpsuite/g/pal8v5.bmp", "ref_ppm/html_pal8.ppm"},
    {"bmpsuite/g/rgb24.bmp", "ref_ppm/html_rgb24.ppm"},
    {"bmpsuite/g/rgb16.bmp", "ref_ppm/html_rgb16.ppm"},
    {"bmpsuite/g/rgb16-565.bmp", "ref_ppm/html_rgb16-565.ppm"},
    {"bmpsuite/q/pal4rletrns.bmp", "ref_ppm/html_pal4rletrns-0.ppm"},
    {"bmpsuite/q/pal8rletrns.bmp", "ref_ppm/html_pal8rletrns-0.ppm"},
    {"bmpsuite/q/pal4rlecut.bmp", "ref_ppm/html_pal4rlecut-0.ppm"},
    {"bmpsuite/q/pal8rlecut.bmp", "ref_ppm/html_pal8rlecut-0.ppm"},
    {"generated/im_rle8_33x17.bmp", "ref_ppm/gen_im_rle8_33x17.ppm"},
    {"generated/im_rle8_3x5.bmp", "ref_ppm/gen_im_rle8_3x5.ppm"},
    {"generated/im_rle8_1x1.bmp", "ref_ppm/gen_im_rle8_1x1.ppm"},
    {"generated/netpbm_os2core_24bpp_5x3.bmp", "ref_ppm/gen_netpbm_os2core_24bpp_5x3.ppm"},
    {"generated/netpbm_os2core_4bpp_31x7.bmp", "ref_ppm/gen_netpbm_os2core_4bpp_31x7.ppm"},
};

TEST(BitmapDecoder, SuiteFilesMatchTheirRenderings) {
  const std::optional<std::filesystem::path> folder = testing_support::vectorsFolder("bmp");
  // The vectors are optional: without the folder the test is skipped and does not fail.
  if (!folder) GTEST_SKIP() << "no bitmap vectors at " << MONOGATARI_VECTORS_DIR << "/bmp";
  for (const auto& entry : kRenderedSuite) {
    SCOPED_TRACE(entry.bitmap);
    const std::optional<Bitmap> bitmap = decodeBitmapFile(testing_support::readFileBytes(*folder / entry.bitmap));
    const std::optional<testing_support::ReferencePicture> reference =
        testing_support::readNetpbm(*folder / entry.rendering);
    // A missing or unreadable rendering stops the test here, before the reference is used.
    ASSERT_TRUE(reference);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, reference->width);
    EXPECT_EQ(bitmap->height, reference->height);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel lists; the trace
    // names the file.
    EXPECT_TRUE(bitmap->pixels == reference->rgb);
  }
}

TEST(BitmapDecoder, EverySuiteFileGivesAPictureOrNothing) {
  const std::optional<std::filesystem::path> folder = testing_support::vectorsFolder("bmp");
  if (!folder) GTEST_SKIP() << "no bitmap vectors at " << MONOGATARI_VECTORS_DIR << "/bmp";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
    if (entry.path().extension() != ".bmp") continue;
    SCOPED_TRACE(entry.path().string());
    const std::vector<std::uint8_t> bytes = testing_support::readFileBytes(entry.path());
    // Either answer is accepted, including none for a damaged file. What counts is that decoding
    // returns at all and that a picture has exactly width times height pixels.
    if (const std::optional<Bitmap> bitmap = decodeBitmapFile(bytes)) {
      EXPECT_EQ(bitmap->pixels.size(),
                static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height));
    }
    ++files;
  }
  // Without this check a folder holding no .bmp files would pass with nothing tested.
  EXPECT_GT(files, 0);
}

}  // namespace
