// Construction of the engine state.
#include "engine.h"

#include <utility>

#include "keyword_table.h"
#include "shell/message_box.h"

Engine::Engine(platform::Platform& platformBackend, EngineOptions engineOptions)
    : platform(platformBackend), options(std::move(engineOptions)), dispatcher(keywordTable()) {
  assets.gameFolder = assets::GameFolderResolver(options.gameFolder);
  assets.keys = options.scrambleKeys;
  platform.setMessageBoxFallback(
      [this](const std::string& title, const std::string& text, platform::MessageButtons buttons) {
        return shell::askInWindow(*this, title, text, buttons);
      });
}

Engine::~Engine() { platform.setMessageBoxFallback(nullptr); }
