// Folder commands of the scenario.
#include "assets/path_commands.h"

#include "engine.h"

namespace assets {
namespace {

void takeNextLine(Engine& engine, FolderSlot& folder) {
  engine.currentLine += 1;
  folder.assign(engine.store.line(engine.currentLine));
}

}  // namespace

void picturePathCommand(Engine& engine) { takeNextLine(engine, engine.assets.pictureFolder); }
void soundPathCommand(Engine& engine) { takeNextLine(engine, engine.assets.soundFolder); }
void scenarioPathCommand(Engine& engine) { takeNextLine(engine, engine.assets.scenarioFolder); }

}  // namespace assets
