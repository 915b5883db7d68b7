// Listing and registering the font folder. The folder's faces become
// nameable through the font catalog by the family names in their files.
#include "commands/text/font_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "commands/engine.h"
#include "core/cp932.h"
#include "text/font_collection.h"
#include "text/font_face.h"

namespace text {
namespace {

constexpr const char* kFolderName = "yumefont";
// The largest font file read: big enough for the largest CJK collections.
constexpr std::size_t kMaxFontFileBytes = 64 * 1024 * 1024;

void showMessage(Engine& engine, const std::string& textUtf8) {
  engine.platform.showMessageBox(core::shiftJisToUtf8(engine.settings.windowTitle.view()), textUtf8,
                                 platform::MessageButtons::Ok);
}

bool endsWithIgnoringCase(const std::string& name, std::string_view ending) {
  return name.size() >= ending.size() &&
         equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - ending.size()), ending);
}

// Longer than the extension alone, ending in ".ttf", ".ttc" or ".fon".
bool isFontFileName(const std::string& name) {
  return name.size() > 4 && (endsWithIgnoringCase(name, ".ttf") || endsWithIgnoringCase(name, ".ttc") ||
                             endsWithIgnoringCase(name, ".fon"));
}

struct ListedEntry {
  std::string name;  // as stored on disk
  bool folder = false;
};

// The folder's entries sorted by name, so that every run lists them alike.
std::vector<ListedEntry> listFolder(const std::filesystem::path& folder) {
  std::vector<ListedEntry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
  }
  std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
  return entries;
}

bool isUtf8Name(const std::string& diskName) {
  return core::shiftJisToUtf8(core::utf8ToShiftJis(diskName)) == diskName;
}

// A name on disk for a message: UTF-8 names as they are, raw Shift_JIS ones converted.
std::string displayName(const std::string& diskName) {
  return isUtf8Name(diskName) ? diskName : core::shiftJisToUtf8(diskName);
}

// The file's name inside the game folder, in the Shift_JIS the folder's
// reader takes.
std::string gameFileName(const std::string& diskName) {
  return std::string(kFolderName) + "\\" + (isUtf8Name(diskName) ? core::utf8ToShiftJis(diskName) : diskName);
}

// The whole file through the game folder's reader (never blocking on a
// special file), a collection's header cut to the faces that are used;
// nothing when it cannot be read whole.
struct FontBytes {
  std::shared_ptr<const std::string> bytes;
  std::uint32_t listedFaces = 0;  // by a collection's header
};

FontBytes readFontBytes(const Engine& engine, const std::string& diskName) {
  assets::FileRead read = engine.assets.gameFolder.readFile(gameFileName(diskName), kMaxFontFileBytes);
  if (!read.whole()) return {};
  const std::uint32_t listed = limitCollectionFaces(read.bytes, kMaxFacesPerFontFile);
  return {std::make_shared<const std::string>(std::move(read.bytes)), listed};
}

}  // namespace

void installFolderFonts(Engine& engine) {
  FontFolder& folder = engine.fontFolder;
  folder.installed = false;
  folder.fileNames.clear();
  folder.fileCount = 0;
  const std::optional<std::filesystem::path> path = engine.assets.gameFolder.find(kFolderName);
  std::error_code error;
  if (!path || !std::filesystem::is_directory(*path, error)) return;

  bool first = true;
  for (const ListedEntry& entry : listFolder(*path)) {
    const bool firstEntry = first;
    first = false;
    if (entry.folder) {
      showMessage(engine, std::string("●フォントフォルダでのミス\n\n「yumefont」内にはフォルダを作らないで") +
                              (firstEntry ? "下さい" : "ください") + "\n「" + displayName(entry.name) + "」");
      continue;
    }
    if (!isFontFileName(entry.name)) {
      showMessage(engine,
                  "●フォントファイルでのミス\n\n「" + displayName(entry.name) + "」は\nフォントファイルではありません");
      continue;
    }
    if (folder.fileNames.size() >= static_cast<std::size_t>(kFontFolderLimit)) {
      showMessage(
          engine,
          "●フォントフォルダでのミス\n\nフォントファイルが２０を超えました\n安全のためフォントの登録を中止します");
      folder.fileNames.clear();
      return;
    }
    folder.fileNames.push_back(entry.name);
  }
  folder.fileCount = static_cast<int>(folder.fileNames.size());
  if (folder.fileCount == 0) return;

  for (const std::string& name : folder.fileNames) {
    const FontBytes file = readFontBytes(engine, name);
    const std::optional<FontFileFaces> read =
        file.bytes ? readFontFaces(*file.bytes, kMaxFacesPerFontFile) : std::optional<FontFileFaces>();
    if (!read || read->faces.empty()) {
      showMessage(engine, displayName(name) + " のフォント組み込みに失敗しました");
      continue;
    }
    const long listed = std::max<long>(file.listedFaces, read->listedFaces);
    if (listed > kMaxFacesPerFontFile)
      std::fprintf(stderr, "monogatari: %s\\%s lists %ld faces; only the first %d are used\n", kFolderName,
                   displayName(name).c_str(), listed, kMaxFacesPerFontFile);
    engine.fonts.addFolderFaces((*path / name).string(), file.bytes, read->faces);
  }
  folder.installed = true;
}

void removeFolderFonts(Engine& engine) {
  FontFolder& folder = engine.fontFolder;
  if (!folder.installed) return;
  engine.fonts.clearFolderFaces();
  folder.installed = false;
}

}  // namespace text
