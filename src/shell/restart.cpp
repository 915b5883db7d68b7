// The restart of the start scenario.
#include "shell/restart.h"

#include "commands/engine.h"
#include "commands/graphics/layer_commands.h"
#include "commands/graphics/transition_steps.h"
#include "commands/sound/sound_poll.h"
#include "commands/text/text_commands.h"
#include "text/variable_display.h"
#include "vars/variable_table.h"

namespace shell {

void restartStartScenario(Engine& engine) {
  vars::resetVariables(engine.variables, engine.strings);
  // The wipe flag is deliberately left alone: a running wipe ends by itself.
  graphics::stopTransitions(engine.transitions);
  sound::stopSoundForRestart(engine);
  graphics::stopAllLayers(engine);
  text::stopTextWindows(engine);
  text::stopVariableDisplay(engine.variableDisplay);
  engine.shell.animationInterval = 40;
}

}  // namespace shell
