// Netpbm reader and file helpers for the decoder tests.
#include "reference_pictures.h"

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {
namespace {

// Loads binary Netpbm pictures into 0xRRGGBB values, reads whole files as bytes and locates the
// folder of test vectors. Header numbers are read one at a time, skipping white space and comment
// lines before each, and the pixel bytes follow in one block. A bad header, a short pixel block or
// an absent folder gives an empty optional.
bool readNumber(std::istream& in, int& value) {
  in >> std::ws;
  while (in.peek() == '#') {
    std::string comment;
    std::getline(in, comment);
    in >> std::ws;
  }
  return static_cast<bool>(in >> value);
}

}  // namespace

std::optional<ReferencePicture> readNetpbm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  if (magic != "P6" && magic != "P5") return std::nullopt;
  ReferencePicture picture;
  int maximum = 0;
  if (!readNumber(in, picture.width) || !readNumber(in, picture.height) || !readNumber(in, maximum) || maximum != 255)
    return std::nullopt;
  // Drops exactly the one separator after the maximum. Skipping all white space would also eat
  // leading pixel bytes such as 0x20.
  in.get();
  const int components = magic == "P6" ? 3 : 1;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(picture.width * picture.height * components));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  // Grey pictures repeat their single byte, so 0x80 becomes 0x808080.
  for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(components)) {
    const std::uint32_t r = bytes[at];
    const std::uint32_t g = components == 3 ? bytes[at + 1] : r;
    const std::uint32_t b = components == 3 ? bytes[at + 2] : r;
    picture.rgb.push_back((r << 16) | (g << 8) | b);
  }
  return picture;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<std::filesystem::path> vectorsFolder(const char* subfolder) {
  const std::filesystem::path folder = std::filesystem::path(MONOGATARI_VECTORS_DIR) / subfolder;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder;
}

}  // namespace testing_support
