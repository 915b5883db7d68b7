// Construction of the engine state.
#include "engine.h"

#include <utility>

Engine::Engine(platform::Platform& platformBackend, EngineOptions engineOptions)
    : platform(platformBackend), options(std::move(engineOptions)) {
  assets.gameFolder = options.gameFolder;
}
