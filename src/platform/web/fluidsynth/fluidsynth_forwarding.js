// The FluidSynth functions of fluidsynth.h, carried out by the FluidSynth
// module beside the runtime (fluidsynth_loader.js), which has a heap and a
// file system of its own. Its handles are its own pointers, passed through
// untouched; what lies behind the runtime's pointers (names, the MIDI file,
// the rendered samples) is copied from one heap to the other, and the
// SoundFont is read from the runtime's file system into the other one's.
// The module lives on the main thread: a call made on another thread is
// carried out there.
var fluidSynthForwarding = {
  $fluidSynthHeap__deps: ['$fluidSynthLoader'],
  $fluidSynthHeap: {
    // `length` bytes in the other module's heap for the length of
    // `use(pointer)`, which answers FluidSynth's result (FLUID_FAILED when
    // the bytes find no room).
    withRoom: function(length, use) {
      var fluidSynth = fluidSynthLoader.module;
      var pointer = fluidSynth._malloc(Math.max(length, 1));
      if (!pointer) return -1;
      try {
        return use(pointer);
      } finally {
        fluidSynth._free(pointer);
      }
    },
  },

  // The other module's messages go to its own console; the adapter turns
  // them off, and only that (a null function) can be handed across.
  fluid_set_log_function: function(level, fun, data) {
    if (fluidSynthLoader.module) fluidSynthLoader.module._fluid_set_log_function(level, 0, 0);
    return 0;
  },

  // Without the module no synthesiser is made, and MIDI is refused.
  new_fluid_settings: function() {
    return fluidSynthLoader.module ? fluidSynthLoader.module._new_fluid_settings() : 0;
  },
  delete_fluid_settings: function(settings) {
    fluidSynthLoader.module._delete_fluid_settings(settings);
  },
  fluid_settings_setnum: function(settings, name, value) {
    return fluidSynthLoader.module.ccall('fluid_settings_setnum', 'number', ['number', 'string', 'number'],
                                         [settings, UTF8ToString(name), value]);
  },
  fluid_settings_setstr: function(settings, name, value) {
    return fluidSynthLoader.module.ccall('fluid_settings_setstr', 'number', ['number', 'string', 'string'],
                                         [settings, UTF8ToString(name), UTF8ToString(value)]);
  },

  new_fluid_synth: function(settings) {
    return fluidSynthLoader.module._new_fluid_synth(settings);
  },
  delete_fluid_synth: function(synth) {
    fluidSynthLoader.module._delete_fluid_synth(synth);
  },
  // FluidSynth reads the whole SoundFont at the load (its samples are not
  // loaded on demand), so the copy in the other file system goes at once.
  fluid_synth_sfload__deps: ['$FS'],
  fluid_synth_sfload: function(synth, filename, resetPresets) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(filename));
    } catch (error) {
      return -1;
    }
    var fluidSynth = fluidSynthLoader.module;
    var copy = '/soundfont.sf2';
    fluidSynth.FS.writeFile(copy, bytes);
    try {
      return fluidSynth.ccall('fluid_synth_sfload', 'number', ['number', 'string', 'number'],
                              [synth, copy, resetPresets]);
    } finally {
      fluidSynth.FS.unlink(copy);
    }
  },
  // Rendered into a stereo block of the other heap, then each channel's
  // samples are put where the caller asked, and nothing else is touched.
  fluid_synth_write_s16__deps: ['$fluidSynthHeap'],
  fluid_synth_write_s16: function(synth, length, left, leftOffset, leftStep, right, rightOffset, rightStep) {
    return fluidSynthHeap.withRoom(length * 4, function(block) {
      var fluidSynth = fluidSynthLoader.module;
      var result = fluidSynth._fluid_synth_write_s16(synth, length, block, 0, 2, block, 1, 2);
      var rendered = fluidSynth.HEAP16.subarray(block >> 1, (block >> 1) + length * 2);
      var samples = HEAP16;
      var leftAt = (left >> 1) + leftOffset;
      var rightAt = (right >> 1) + rightOffset;
      for (var frame = 0; frame < length; ++frame) {
        samples[leftAt + frame * leftStep] = rendered[frame * 2];
        samples[rightAt + frame * rightStep] = rendered[frame * 2 + 1];
      }
      return result;
    });
  },
  fluid_synth_system_reset: function(synth) {
    return fluidSynthLoader.module._fluid_synth_system_reset(synth);
  },
  fluid_synth_all_sounds_off: function(synth, channel) {
    return fluidSynthLoader.module._fluid_synth_all_sounds_off(synth, channel);
  },
  fluid_synth_get_internal_bufsize: function(synth) {
    return fluidSynthLoader.module._fluid_synth_get_internal_bufsize(synth);
  },

  new_fluid_player: function(synth) {
    return fluidSynthLoader.module._new_fluid_player(synth);
  },
  delete_fluid_player: function(player) {
    fluidSynthLoader.module._delete_fluid_player(player);
  },
  // The player keeps a copy of the file.
  fluid_player_add_mem__deps: ['$fluidSynthHeap'],
  fluid_player_add_mem: function(player, buffer, length) {
    return fluidSynthHeap.withRoom(length, function(copy) {
      var fluidSynth = fluidSynthLoader.module;
      fluidSynth.HEAPU8.set(HEAPU8.subarray(buffer, buffer + length), copy);
      return fluidSynth._fluid_player_add_mem(player, copy, length);
    });
  },
  fluid_player_play: function(player) {
    return fluidSynthLoader.module._fluid_player_play(player);
  },
  fluid_player_stop: function(player) {
    return fluidSynthLoader.module._fluid_player_stop(player);
  },
  fluid_player_get_status: function(player) {
    return fluidSynthLoader.module._fluid_player_get_status(player);
  },
  fluid_player_get_total_ticks: function(player) {
    return fluidSynthLoader.module._fluid_player_get_total_ticks(player);
  },
  fluid_player_get_current_tick: function(player) {
    return fluidSynthLoader.module._fluid_player_get_current_tick(player);
  },
};

// Every function needs the module and is carried out on the main thread.
for (var name of Object.keys(fluidSynthForwarding)) {
  if (name.startsWith('$') || name.includes('__')) continue;
  var needs = fluidSynthForwarding[name + '__deps'] || [];
  fluidSynthForwarding[name + '__deps'] = needs.concat(['$fluidSynthLoader']);
  fluidSynthForwarding[name + '__proxy'] = 'sync';
}

mergeInto(LibraryManager.library, fluidSynthForwarding);
