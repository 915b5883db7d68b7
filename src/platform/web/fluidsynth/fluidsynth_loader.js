// Loads the FluidSynth module that carries out the MIDI adapter's calls
// (fluidsynth_forwarding.js) before main starts: js-synthesizer's build of
// FluidSynth, an emscripten module of its own with its WebAssembly inside
// the script. The script declares a global `Module`, so its text is run
// inside a function, where that name is the settings handed to it, and the
// runtime's own Module is left alone. In a browser the script lies beside
// monogatari.js; under Node beside the program or, for the build's own
// programs, where the build found it (the build writes both names in).
// Without it no synthesiser is made, MIDI music is refused with the reason,
// and the game goes on.
mergeInto(LibraryManager.library, {
  $fluidSynthLoader: {
    module: null,
    scriptName: '@MONOGATARI_FLUIDSYNTH_SCRIPT_NAME@',
    buildCopy: '@MONOGATARI_FLUIDSYNTH_SCRIPT@',

    start: function() {
#if USE_PTHREADS
      // Only the main thread calls FluidSynth.
      if (ENVIRONMENT_IS_PTHREAD) return;
#endif
      addRunDependency('fluidsynth');
      fluidSynthLoader.scriptText()
        .then(fluidSynthLoader.run)
        .then(function(module) {
          fluidSynthLoader.module = module;
        }, function(error) {
          err('monogatari: FluidSynth could not be loaded (' + (error && error.message || error) +
              '); MIDI music cannot be played');
        })
        .then(function() {
          removeRunDependency('fluidsynth');
        });
    },

    scriptText: function() {
      var name = fluidSynthLoader.scriptName;
      if (ENVIRONMENT_IS_NODE) {
        return new Promise(function(resolve) {
          var fs = require('fs');
          var beside = locateFile(name);
          resolve(fs.readFileSync(fs.existsSync(beside) ? beside : fluidSynthLoader.buildCopy, 'utf8'));
        });
      }
      return fetch(locateFile(name), {credentials: 'same-origin'}).then(function(response) {
        if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
        return response.text();
      });
    },

    // Resolves with the module once it can be called. Its messages, if any,
    // go where the runtime's own go.
    run: function(text) {
      return new Promise(function(resolve, reject) {
        var settings = {
          print: out,
          printErr: err,
          onRuntimeInitialized: function() {
            resolve(settings);
          },
          onAbort: reject,
        };
        var nodeRequire = typeof require == 'function' ? require : undefined;
        var nodeFolder = typeof __dirname == 'string' ? __dirname : undefined;
        new Function('Module', 'require', '__dirname', text)(settings, nodeRequire, nodeFolder);
      });
    },
  },
  $fluidSynthLoader__postset: 'fluidSynthLoader.start();',
});
