// Picture paths, the JPEG-or-bitmap choice and the loads into surfaces.
#include "commands/graphics/picture_files.h"

#include <span>
#include <string>

#include "commands/assets/work_files.h"
#include "core/cp932.h"
#include "commands/engine.h"
#include "graphics/bmp_decoder.h"

namespace graphics {
namespace {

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
std::optional<std::string> readPictureFile(const Engine& engine, std::string_view fileName) {
  assets::FileRead file = engine.assets.gameFolder.readFile(fileName, kPictureReadBytes);
  if (!file.whole()) return std::nullopt;
  return std::move(file.bytes);
}

std::span<const std::uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string pictureFileName(const Engine& engine, std::string_view name, PictureKind kind) {
  // Packed games give each kind its own extension; in plain mode the
  // scenario writes the extension itself.
  return engine.assets.assetPath(
      kind == PictureKind::Jpeg ? assets::AssetKind::JpegPicture : assets::AssetKind::BitmapPicture, name);
}

bool isJpegPicture(const Engine& engine, std::string_view name) {
  const std::string fileName = pictureFileName(engine, name, PictureKind::Jpeg);
  const assets::GameFolderResolver& folder = engine.assets.gameFolder;
  if (!folder.isFile(fileName)) return false;
  if (engine.shell.packedMode) return true;
  const assets::FileRead start = folder.readFile(fileName, 3);
  return start.status == assets::ReadStatus::Read && start.bytes == "\xFF\xD8\xFF";
}

// The bytes the JPEG decoder reads: in packed mode those of the unscrambled
// work copy.
std::optional<std::string> jpegBytesToDecode(Engine& engine, std::string_view name) {
  const std::optional<std::string> fileName =
      assets::jpegFileToDecode(engine, pictureFileName(engine, name, PictureKind::Jpeg), kPictureReadBytes);
  if (!fileName) return std::nullopt;
  return readPictureFile(engine, *fileName);
}

std::uint32_t maskPixel(const Engine& engine) {
  return packColour(engine.display.pixelFormat, engine.layers.maskColour);
}

std::optional<Bitmap> loadBitmapFile(const Engine& engine, std::string_view name) {
  const std::optional<std::string> bytes = readPictureFile(engine, pictureFileName(engine, name, PictureKind::Bitmap));
  if (!bytes) return std::nullopt;
  return decodeBitmapFile(asBytes(*bytes));
}

bool loadPicture(Engine& engine, Surface& surface, std::string_view name, int width, int height) {
  fillRect(surface, Rect{0, 0, width, height}, maskPixel(engine));
  const std::optional<Bitmap> bitmap = loadBitmapFile(engine, name);
  if (!bitmap) return false;
  copyBitmap(*bitmap, 0, 0, width, height, surface, 0, 0);
  return true;
}

JpegStatus loadJpegToSurface(Engine& engine, std::string_view name, Surface& surface) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  fillRect(surface, whole, maskPixel(engine));
  const std::optional<std::string> bytes = jpegBytesToDecode(engine, name);
  const JpegStatus status = bytes ? decodeJpegToSurface(asBytes(*bytes), surface) : JpegStatus::OpenFailed;
  if (status == JpegStatus::Broken) fillRect(surface, whole, maskPixel(engine));
  engine.layers.jpegStatus = jpegStatusText(status);
  return status;
}

std::optional<Bitmap> openPictureBitmap(Engine& engine, std::string_view name) {
  if (isJpegPicture(engine, name)) {
    const std::optional<std::string> bytes = jpegBytesToDecode(engine, name);
    JpegBitmap result = bytes ? decodeJpegBitmap(asBytes(*bytes)) : JpegBitmap{std::nullopt, JpegStatus::OpenFailed};
    engine.layers.jpegStatus = jpegStatusText(result.status);
    return std::move(result.bitmap);
  }
  return loadBitmapFile(engine, name);
}

}  // namespace graphics
