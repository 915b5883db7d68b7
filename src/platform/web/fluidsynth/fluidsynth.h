// FluidSynth's C interface as the MIDI adapter (platform/codecs/fluidsynth_midi.cpp)
// uses it, for the web build: the functions are carried out by the FluidSynth
// module loaded beside the runtime (fluidsynth_forwarding.js). Only what the
// adapter calls is declared; the values are FluidSynth's own.
#pragma once

#include <cstddef>

extern "C" {

// Handles into the other module: never dereferenced here.
typedef struct fluid_settings_t fluid_settings_t;
typedef struct fluid_synth_t fluid_synth_t;
typedef struct fluid_player_t fluid_player_t;

#define FLUID_OK (0)
#define FLUID_FAILED (-1)

enum fluid_log_level { FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG };
typedef void (*fluid_log_function_t)(int level, const char* message, void* data);
// Only a null function can be handed across: the level's messages are dropped.
fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t fun, void* data);

fluid_settings_t* new_fluid_settings();
void delete_fluid_settings(fluid_settings_t* settings);
int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double value);
int fluid_settings_setstr(fluid_settings_t* settings, const char* name, const char* value);

fluid_synth_t* new_fluid_synth(fluid_settings_t* settings);
void delete_fluid_synth(fluid_synth_t* synth);
// Reads the file from the runtime's own file system.
int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int reset_presets);
int fluid_synth_write_s16(fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout, int roff,
                          int rincr);
int fluid_synth_system_reset(fluid_synth_t* synth);
int fluid_synth_all_sounds_off(fluid_synth_t* synth, int chan);
int fluid_synth_get_internal_bufsize(fluid_synth_t* synth);

enum fluid_player_status { FLUID_PLAYER_READY, FLUID_PLAYER_PLAYING, FLUID_PLAYER_STOPPING, FLUID_PLAYER_DONE };
fluid_player_t* new_fluid_player(fluid_synth_t* synth);
void delete_fluid_player(fluid_player_t* player);
int fluid_player_add_mem(fluid_player_t* player, const void* buffer, std::size_t len);
int fluid_player_play(fluid_player_t* player);
int fluid_player_stop(fluid_player_t* player);
int fluid_player_get_status(fluid_player_t* player);
int fluid_player_get_total_ticks(fluid_player_t* player);
int fluid_player_get_current_tick(fluid_player_t* player);
}
