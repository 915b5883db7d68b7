// The settings file through the game folder and the platform's message boxes.
#include "shell/settings_file.h"

#include <optional>
#include <string>

#include "core/cp932.h"
#include "engine.h"
#include "shell/settings_text.h"

namespace shell {

void readSettings(Engine& engine) {
  std::optional<std::string> bytes = engine.assets.gameFolder.readFile(kSettingsFileName);
  if (!bytes) return;
  for (const SettingsMessage& message : applySettingsText(*bytes, engine.settings))
    engine.platform.showMessageBox(core::shiftJisToUtf8(message.caption), core::shiftJisToUtf8(message.text),
                                   platform::MessageButtons::Ok);
}

}  // namespace shell
