// The page's one door to the emscripten module of the runtime (monogatari.js
// beside the page). What the page relies on, and nothing more:
//   - the script reads the global `Module` the page sets before loading it
//     (no MODULARIZE) and does not run main by itself (`noInitialRun`);
//   - it runs Module.preRun before its static constructors, which read the
//     environment (later changes to ENV are not seen), and calls
//     Module.onRuntimeInitialized, Module.print, Module.printErr,
//     Module.onExit(status) when main has ended and Module.onAbort(reason);
//   - it draws into Module.canvas (640x480 drawing buffer) and reads the
//     mouse and touch from it and the keys from the window;
//   - it exports Module.callMain, Module.FS (with FS.filesystems.IDBFS) and
//     Module.ENV:
//       -sINVOKE_RUN=0 -sEXIT_RUNTIME=1 -lidbfs.js
//       -sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV
//   - it may name its SoundFont, Module.soundFont = { file, path }: the file
//     beside it and where in its file system it reads it.
// Everything else of the module stays the module's own.

export const kRuntimeScript = 'monogatari.js';

// Loads the runtime script with `environment` added to its environment
// variables and resolves once its file system can be used.
export function loadRuntime({ canvas, environment, print, printErr, onExit, onAbort }) {
  return new Promise((resolve, reject) => {
    const module = {
      noInitialRun: true,
      canvas,
      print,
      printErr,
      onExit,
      onAbort,
      preRun: [() => Object.assign(module.ENV, environment)],
      onRuntimeInitialized: () => resolve(runtimeOf(module)),
    };
    window.Module = module;
    const script = document.createElement('script');
    script.src = kRuntimeScript;
    script.onerror = () => reject(new Error(`${kRuntimeScript} could not be loaded`));
    document.body.append(script);
  });
}

function runtimeOf(module) {
  return {
    FS: module.FS,
    IDBFS: module.FS.filesystems.IDBFS,
    soundFont: module.soundFont,
    // The runtime plays the game in `folder`, as `monogatari FOLDER` does.
    start: (folder) => module.callMain([folder]),
  };
}
