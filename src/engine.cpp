// Construction of the engine state.
#include "engine.h"

#include <utility>

#include "keyword_table.h"

Engine::Engine(platform::Platform& platformBackend, EngineOptions engineOptions)
    : platform(platformBackend), options(std::move(engineOptions)), dispatcher(keywordTable()) {
  assets.gameFolder = assets::GameFolderResolver(options.gameFolder);
  assets.keys = options.scrambleKeys;
}
