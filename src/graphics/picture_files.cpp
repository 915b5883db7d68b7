// Picture paths, the JPEG-or-bitmap choice and the loads into surfaces.
#include "graphics/picture_files.h"

#include <span>
#include <string>

#include "assets/work_files.h"
#include "core/cp932.h"
#include "graphics/bmp_decoder.h"

namespace graphics {
namespace {

// Decoded gives an empty text, so storing the result after every JPEG load also clears the message
// of an earlier one.
std::string jpegStatusText(JpegStatus status) {
  switch (status) {
    case JpegStatus::Decoded: return {};
    case JpegStatus::OpenFailed:
    case JpegStatus::Broken: return core::sjis("ファイルが開けませんでした。");
    case JpegStatus::UnsupportedFormat: return core::sjis("モノガタリ丸ではこのJPEGファイルの形式を扱えません");
    case JpegStatus::SurfaceLocked:
      return core::sjis("サーフェスがロックされています。モノガタリ丸の製作者に連絡して下さい。");
    case JpegStatus::PartlyInvalid: return core::sjis("JPEG の形式が一部不正ですが続行します。");
  }
  return {};
}

// The largest bitmap the decoder takes, 32 bits a pixel, with room for its
// headers and colour table; a JPEG of as many pixels is smaller.
constexpr std::size_t kPictureReadBytes = static_cast<std::size_t>(kMaxBitmapPixels) * 4 + 1024 * 1024;

// The whole picture file; nothing for a missing, special, unreadable or
// overlong file.
std::optional<std::string> readPictureFile(const assets::AssetResolver& assets, std::string_view fileName) {
  assets::FileRead file = assets.gameFolder.readFile(fileName, kPictureReadBytes);
  if (!file.whole()) return std::nullopt;
  // A member of a local is not moved implicitly on return; without the move the whole file's bytes
  // would be copied.
  return std::move(file.bytes);
}

// The span only views the string's storage, so callers keep the string in a local until the
// decoder has returned.
std::span<const std::uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string pictureFileName(const assets::AssetResolver& assets, std::string_view name, PictureKind kind) {
  // Packed games give each kind its own extension; in plain mode the
  // scenario writes the extension itself.
  return assets.assetPath(kind == PictureKind::Jpeg ? assets::AssetKind::JpegPicture : assets::AssetKind::BitmapPicture,
                          name);
}

// In packed mode a file under the JPEG name is enough. In plain mode the name does not settle the
// kind, so the content decides.
bool isJpegPicture(const PictureFiles& pictures, std::string_view name) {
  const std::string fileName = pictureFileName(pictures.assets, name, PictureKind::Jpeg);
  const assets::GameFolderResolver& folder = pictures.assets.gameFolder;
  if (!folder.isFile(fileName)) return false;
  if (pictures.packedMode) return true;
  // Three bytes suffice: FF D8 is JPEG's start-of-image marker and the next FF opens the marker
  // after it. A shorter file compares unequal and counts as no JPEG.
  const assets::FileRead start = folder.readFile(fileName, 3);
  return start.status == assets::ReadStatus::Read && start.bytes == "\xFF\xD8\xFF";
}

// The bytes the JPEG decoder reads: in packed mode those of the unscrambled
// work copy.
std::optional<std::string> jpegBytesToDecode(const PictureFiles& pictures, std::string_view name) {
  const std::optional<std::string> fileName =
      assets::jpegFileToDecode(pictures.assets, pictures.packedMode,
                               pictureFileName(pictures.assets, name, PictureKind::Jpeg), kPictureReadBytes);
  // No file to decode and an unreadable one both end as an empty result, which the callers report
  // as OpenFailed.
  if (!fileName) return std::nullopt;
  return readPictureFile(pictures.assets, *fileName);
}

std::uint32_t maskPixel(const PixelFormat& format, const LayerState& layers) {
  return packColour(format, layers.maskColour);
}

std::optional<Bitmap> loadBitmapFile(const PictureFiles& pictures, std::string_view name) {
  const std::optional<std::string> bytes =
      readPictureFile(pictures.assets, pictureFileName(pictures.assets, name, PictureKind::Bitmap));
  if (!bytes) return std::nullopt;
  return decodeBitmapFile(asBytes(*bytes));
}

bool loadPicture(const PictureFiles& pictures, Surface& surface, std::string_view name, int width, int height) {
  // Filled before the file is opened, so a missing or undecodable picture leaves the rectangle in
  // the transparent colour instead of the previous picture.
  fillRect(surface, Rect{0, 0, width, height}, maskPixel(pictures.pixelFormat, pictures.layers));
  const std::optional<Bitmap> bitmap = loadBitmapFile(pictures, name);
  if (!bitmap) return false;
  copyBitmap(*bitmap, 0, 0, width, height, surface, 0, 0);
  return true;
}

JpegStatus loadJpegToSurface(const PictureFiles& pictures, std::string_view name, Surface& surface) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  const std::uint32_t mask = maskPixel(pictures.pixelFormat, pictures.layers);
  // The decoder writes only the pixels the picture has: a 100x80 JPEG changes 100 columns of 80
  // rows, and the rest keeps this fill.
  fillRect(surface, whole, mask);
  const std::optional<std::string> bytes = jpegBytesToDecode(pictures, name);
  const JpegStatus status = bytes ? decodeJpegToSurface(asBytes(*bytes), surface) : JpegStatus::OpenFailed;
  // Broken can come after some rows were written, so they are painted over. UnsupportedFormat and
  // SurfaceLocked end before the first row, and PartlyInvalid keeps its picture.
  if (status == JpegStatus::Broken) fillRect(surface, whole, mask);
  pictures.layers.jpegStatus = jpegStatusText(status);
  return status;
}

// Only the JPEG branch sets jpegStatus; after a bitmap it still describes the last JPEG.
std::optional<Bitmap> openPictureBitmap(const PictureFiles& pictures, std::string_view name) {
  if (isJpegPicture(pictures, name)) {
    const std::optional<std::string> bytes = jpegBytesToDecode(pictures, name);
    JpegBitmap result = bytes ? decodeJpegBitmap(asBytes(*bytes)) : JpegBitmap{std::nullopt, JpegStatus::OpenFailed};
    pictures.layers.jpegStatus = jpegStatusText(result.status);
    // Holds a bitmap only for Decoded and PartlyInvalid; any other status returns nothing, like a
    // failed bitmap load.
    return std::move(result.bitmap);
  }
  return loadBitmapFile(pictures, name);
}

}  // namespace graphics
