// Construction of the engine state.
#include "engine.h"

#include <utility>

Engine::Engine(platform::Platform& platformBackend, EngineOptions engineOptions)
    : platform(platformBackend), options(std::move(engineOptions)) {
  assets.gameFolder = assets::GameFolderResolver(options.gameFolder);
  assets.keys = options.scrambleKeys;
}
