// Asset paths and the packed extensions.
#include "assets/asset_resolver.h"

namespace assets {

void AssetResolver::setPackedExtensions() {
  scenarioExtension.assign(".st1");
  pictureExtension.assign(".sb1");
  soundExtension.assign(".sw1");
  midiExtension.assign(".sm1");
  mp3Extension.assign(".sp3");
  jpegExtension.assign(".sj1");
  movieExtension.assign(".sa1");
}

std::string AssetResolver::assetPath(AssetKind kind, std::string_view name) const {
  auto join = [name](const FolderSlot& folder, const ExtensionSlot& extension) {
    std::string path(folder.view());
    path += name;
    path += extension.view();
    return path;
  };
  switch (kind) {
    case AssetKind::Scenario: return join(scenarioFolder, scenarioExtension);
    case AssetKind::BitmapPicture: return join(pictureFolder, pictureExtension);
    case AssetKind::JpegPicture: return join(pictureFolder, jpegExtension);
    case AssetKind::Sound: return join(soundFolder, soundExtension);
    case AssetKind::Midi: return join(midiFolder, midiExtension);
    case AssetKind::Mp3: return join(mp3Folder, mp3Extension);
    case AssetKind::Movie: return join(movieFolder, movieExtension);
  }
  return std::string(name);
}

}  // namespace assets
