// Picture paths, the JPEG-or-bitmap choice and the loads into surfaces.
#include "graphics/picture_files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/work_files.h"
#include "core/cp932.h"
#include "engine.h"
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

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool beginsWithJpegMarker(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char start[3] = {0, 0, 0};
  in.read(reinterpret_cast<char*>(start), 3);
  return in.gcount() == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

}  // namespace

std::string pictureFileName(const Engine& engine, std::string_view name, PictureKind kind) {
  // Packed games give each kind its own extension; in plain mode the
  // scenario writes the extension itself.
  return engine.assets.assetPath(
      kind == PictureKind::Jpeg ? assets::AssetKind::JpegPicture : assets::AssetKind::BitmapPicture, name);
}

std::optional<std::filesystem::path> picturePath(const Engine& engine, std::string_view name, PictureKind kind) {
  return engine.assets.gameFolder.find(pictureFileName(engine, name, kind));
}

bool isJpegPicture(const Engine& engine, std::string_view name) {
  const std::optional<std::filesystem::path> path = picturePath(engine, name, PictureKind::Jpeg);
  if (!path || !isRegularFile(*path)) return false;
  return engine.shell.packedMode || beginsWithJpegMarker(*path);
}

// The file the JPEG decoder reads: in packed mode the unscrambled work copy.
std::optional<std::filesystem::path> jpegFileToRead(Engine& engine, std::string_view name) {
  return assets::jpegFileToDecode(engine, pictureFileName(engine, name, PictureKind::Jpeg));
}

std::uint32_t maskPixel(const Engine& engine) {
  return packColour(engine.display.pixelFormat, engine.layers.maskColour);
}

std::optional<Bitmap> loadBitmapFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decodeBitmapFile(bytes);
}

bool loadPicture(Engine& engine, Surface& surface, std::string_view name, int width, int height) {
  fillRect(surface, Rect{0, 0, width, height}, maskPixel(engine));
  const std::optional<std::filesystem::path> path = picturePath(engine, name, PictureKind::Bitmap);
  if (!path) return false;
  const std::optional<Bitmap> bitmap = loadBitmapFile(*path);
  if (!bitmap) return false;
  copyBitmap(*bitmap, 0, 0, width, height, surface, 0, 0);
  return true;
}

JpegStatus loadJpegToSurface(Engine& engine, std::string_view name, Surface& surface) {
  const Rect whole{0, 0, kScreenWidth, kScreenHeight};
  fillRect(surface, whole, maskPixel(engine));
  const std::optional<std::filesystem::path> path = jpegFileToRead(engine, name);
  const JpegStatus status = path ? decodeJpegToSurface(*path, surface) : JpegStatus::OpenFailed;
  if (status == JpegStatus::Broken) fillRect(surface, whole, maskPixel(engine));
  engine.layers.jpegStatus = jpegStatusText(status);
  return status;
}

std::optional<Bitmap> openPictureBitmap(Engine& engine, std::string_view name) {
  if (isJpegPicture(engine, name)) {
    const std::optional<std::filesystem::path> path = jpegFileToRead(engine, name);
    JpegBitmap result = path ? decodeJpegBitmap(*path) : JpegBitmap{std::nullopt, JpegStatus::OpenFailed};
    engine.layers.jpegStatus = jpegStatusText(result.status);
    return std::move(result.bitmap);
  }
  const std::optional<std::filesystem::path> path = picturePath(engine, name, PictureKind::Bitmap);
  if (!path) return std::nullopt;
  return loadBitmapFile(*path);
}

}  // namespace graphics
