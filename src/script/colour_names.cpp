// ColourNameTable and the colour words accepted on back-screen area lines.
#include "script/colour_names.h"

#include <array>
#include <string>

#include "core/cp932.h"
#include "core/sjis.h"

namespace script {
namespace {

// Indexed by the levels (0 low, 1 middle, 2 high) as red * 9 + green * 3 + blue.
constexpr std::array<const char*, 27> kNamesByLevels = {
    "黒",       "暗い青",       "青",           "暗い緑", "暗いシアン", "マリン",   "緑",       "青緑",
    "シアン",   "暗い赤",       "暗いマゼンタ", "青紫",   "暗い黄",     "グレー",   "明るい青", "黄緑",
    "明るい緑", "明るいシアン", "赤",           "赤紫",   "マゼンタ",   "オレンジ", "明るい赤", "明るいマゼンタ",
    "黄",       "明るい黄",     "白",
};

// The spellings in the order they are tested; a shorter word stands after
// the longer ones that contain it.
constexpr std::pair<const char*, const char*> kAreaWords[] = {
    {"オレンジ", "オレンジ"},
    {"黄緑", "黄緑"},
    {"青緑", "青緑"},
    {"マリン", "マリン"},
    {"青紫", "青紫"},
    {"赤紫", "赤紫"},
    {"明るい赤", "明るい赤"},
    {"明るい緑", "明るい緑"},
    {"明るい青", "明るい青"},
    {"明るい黄", "明るい黄"},
    {"明るいシアン", "明るいシアン"},
    {"明るいマゼン", "明るいマゼンタ"},
    {"暗い赤", "暗い赤"},
    {"暗い緑", "暗い緑"},
    {"暗い青", "暗い青"},
    {"暗い黄", "暗い黄"},
    {"暗いシアン", "暗いシアン"},
    {"暗いマゼン", "暗いマゼンタ"},
    {"赤", "赤"},
    {"緑", "緑"},
    {"青", "青"},
    {"黄", "黄"},
    {"シアン", "シアン"},
    {"マゼン", "マゼンタ"},
    {"黒", "黒"},
    {"白", "白"},
    {"グレ", "グレー"},
};

int level(std::uint8_t channel) { return channel <= 85 ? 0 : channel <= 170 ? 1 : 2; }

struct ShiftJisNames {
  std::array<std::string, 27> byLevels;
  std::array<std::pair<std::string, std::string>, std::size(kAreaWords)> areaWords;

  ShiftJisNames() {
    for (std::size_t index = 0; index < byLevels.size(); ++index) byLevels[index] = core::sjis(kNamesByLevels[index]);
    for (std::size_t index = 0; index < areaWords.size(); ++index)
      areaWords[index] = {core::sjis(kAreaWords[index].first), core::sjis(kAreaWords[index].second)};
  }
};

const ShiftJisNames& names() {
  static const ShiftJisNames table;
  return table;
}

}  // namespace

std::string_view colourName(graphics::Rgb colour) {
  return names().byLevels[static_cast<std::size_t>(level(colour.r) * 9 + level(colour.g) * 3 + level(colour.b))];
}

std::optional<std::string_view> areaColourWord(std::string_view line) {
  for (const auto& [word, name] : names().areaWords)
    if (core::beginsWith(line, word)) return name;
  return std::nullopt;
}

}  // namespace script
