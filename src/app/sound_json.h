// The sound channels in the state dump.
#pragma once

#include "commands/engine.h"
#include "core/json_writer.h"

namespace app {

// Writes into the "sound" member, beside the scenario's flags, whether MIDI
// and MP3 music sound and, under "channels", what each channel plays,
// whether it loops and how far it has played.
void writeSoundChannels(core::JsonWriter& json, const Engine& engine);

}  // namespace app
