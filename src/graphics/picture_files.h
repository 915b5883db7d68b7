// Picture names to files, and files to pixels: bitmaps through the BMP
// decoder, JPEGs through the JPEG decoder, each into a work surface or an
// in-memory bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_resolver.h"
#include "graphics/bitmap.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/layer_state.h"
#include "graphics/pixel_format.h"
#include "graphics/surface.h"

namespace graphics {

enum class PictureKind { Bitmap, Jpeg };

// What pictures are read through and what loading one changes: the game's
// assets (a packed game's JPEG is unscrambled into a work file first), the
// display's pixel layout, and the layers' mask colour and JPEG status.
struct PictureFiles {
  assets::AssetResolver& assets;
  bool packedMode;
  const PixelFormat& pixelFormat;
  LayerState& layers;
};

// The file name of a picture of that kind: the picture folder, the name and,
// in packed games, the kind's extension.
std::string pictureFileName(const assets::AssetResolver& assets, std::string_view name, PictureKind kind);

// In packed mode: the JPEG path names an existing file. In plain mode both
// kinds have the same path, so the file's first bytes decide (FF D8 FF).
bool isJpegPicture(const PictureFiles& pictures, std::string_view name);

// The display pixel of the mask colour.
std::uint32_t maskPixel(const PixelFormat& format, const LayerState& layers);

// Reads the whole bitmap file of the picture name and decodes it; nothing
// when it cannot be read or is no bitmap.
std::optional<Bitmap> loadBitmapFile(const PictureFiles& pictures, std::string_view name);

// Fills (0, 0, width, height) of the surface with the mask colour and copies
// the bitmap's top-left width x height there. False when the file is no
// bitmap; the rectangle then stays in the mask colour.
bool loadPicture(const PictureFiles& pictures, Surface& surface, std::string_view name, int width, int height);

// Fills the whole surface with the mask colour and decodes the JPEG into it.
// The status text is kept in the layer state. A picture the decoder gave up
// on is not left half drawn: the surface is filled with the mask colour again.
JpegStatus loadJpegToSurface(const PictureFiles& pictures, std::string_view name, Surface& surface);

// The picture as an in-memory bitmap: a JPEG when isJpegPicture, else a bitmap file.
std::optional<Bitmap> openPictureBitmap(const PictureFiles& pictures, std::string_view name);

}  // namespace graphics
