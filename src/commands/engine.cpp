// Construction of the engine state.
#include "commands/engine.h"

#include <utility>

#include "commands/keyword_table.h"
#include "commands/shell/message_box.h"
#include "sound/sound_devices.h"

// Binds the platform and codecs, keeps the options and passes values from them to the members that
// use them. The message-box fallback captures this engine, so the destructor clears it before the
// members go.
Engine::Engine(platform::Platform& platformBackend, platform::Codecs& platformCodecs, EngineOptions engineOptions)
    : platform(platformBackend),
      codecs(platformCodecs),
      options(std::move(engineOptions)),
      dispatcher(dispatchTable()) {
  // engineOptions has been moved from by now, so the body reads the member options.
  assets.gameFolder = assets::GameFolderResolver(options.gameFolder);
  assets.keys = options.scrambleKeys;
  settings.skipScope = options.skipScope;
  soundDevices = std::make_unique<sound::SoundDevices>(platform, codecs, assets.gameFolder, options.soundFontPath);
  platform.setMessageBoxFallback(
      [this](const std::string& title, const std::string& text, platform::MessageButtons buttons) {
        return shell::askInWindow(*this, title, text, buttons);
      });
}

Engine::~Engine() { platform.setMessageBoxFallback(nullptr); }
