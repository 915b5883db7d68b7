// The settings file through the game folder and the platform's message boxes.
#include "shell/settings_file.h"

#include <optional>
#include <string>

#include "commands/engine.h"
#include "core/cp932.h"
#include "shell/settings_text.h"

namespace shell {
namespace {

// 200 line breaks and lines of 95 bytes need under 20 KB.
constexpr std::size_t kSettingsReadBytes = 64 * 1024;

}  // namespace

void readSettings(Engine& engine) {
  // The line limits stop the reading within these bytes of a longer file.
  const assets::FileRead file = engine.assets.gameFolder.readFile(kSettingsFileName, kSettingsReadBytes);
  if (file.status != assets::ReadStatus::Read) return;
  for (const SettingsMessage& message : applySettingsText(file.bytes, engine.settings))
    engine.platform.showMessageBox(core::shiftJisToUtf8(message.caption), core::shiftJisToUtf8(message.text),
                                   platform::MessageButtons::Ok);
}

}  // namespace shell
