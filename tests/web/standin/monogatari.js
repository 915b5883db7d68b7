// A stand-in for the runtime's emscripten module, so that the page and the
// browser test can be exercised without it. It offers the same door
// (web/runtime.js): the global Module, FS with IDBFS, ENV and callMain, and
// plays a "game" that shows what it was given:
//   - the game's first .bmp, stretched over the 640x480 canvas without smoothing;
//   - a yellow bar at the top, 10 pixels for each file in the game's folder;
//   - a green 40x40 square at the top left when save1.dat was found;
//   - a white 8x8 square where the left button goes down, a black one where
//     the right one does, which also writes save1.dat as a game's menu would;
//   - Ctrl paints the bottom 10 rows magenta; Esc ends the game.
// Like the runtime, it writes into the game's folder only when that accepts
// writes, and otherwise into $XDG_DATA_HOME/monogatari/NAME.
'use strict';

(() => {
  const Module = window.Module;
  const kDirectory = 0o040000;
  const kFile = 0o100000;

  function node(mode) {
    return { mode, children: kDirectory & mode ? new Map() : null, bytes: new Uint8Array(0) };
  }

  const root = node(kDirectory | 0o777);
  const mounts = new Map();

  function segments(path) {
    return path.split('/').filter(Boolean);
  }

  function lookup(path) {
    let at = root;
    for (const segment of segments(path)) {
      at = at.children && at.children.get(segment);
      if (!at) throw new Error(`ENOENT: ${path}`);
    }
    return at;
  }

  function parentAndName(path) {
    const all = segments(path);
    return [lookup(`/${all.slice(0, -1).join('/')}`), all[all.length - 1]];
  }

  const FS = {
    filesystems: { IDBFS: { name: 'IDBFS' } },
    mkdir(path) {
      const [parent, name] = parentAndName(path);
      if (!(parent.mode & 0o200)) throw new Error(`EACCES: ${path}`);
      if (parent.children.has(name)) throw new Error(`EEXIST: ${path}`);
      parent.children.set(name, node(kDirectory | 0o777));
    },
    mkdirTree(path) {
      let at = '';
      for (const segment of segments(path)) {
        at += `/${segment}`;
        try {
          lookup(at);
        } catch {
          FS.mkdir(at);
        }
      }
    },
    chmod: (path, mode) => {
      const at = lookup(path);
      at.mode = (at.mode & ~0o777) | mode;
    },
    readdir: (path) => ['.', '..', ...lookup(path).children.keys()],
    readFile: (path) => lookup(path).bytes,
    // Writing goes through open, write and close, as emscripten's does.
    open(path) {
      const [parent, name] = parentAndName(path);
      if (!parent.children.has(name)) {
        if (!(parent.mode & 0o200)) throw new Error(`EACCES: ${path}`);
        parent.children.set(name, node(kFile | 0o666));
      }
      return { path, flags: 1, node: parent.children.get(name) };
    },
    write: (stream, bytes) => {
      stream.node.bytes = new Uint8Array(bytes);
    },
    // The page wraps these to see changes; only close is reached here.
    close: () => {},
    writeFile(path, bytes) {
      const stream = FS.open(path);
      FS.write(stream, bytes);
      FS.close(stream);
    },
    rename() {},
    unlink() {},
    rmdir() {},
    mount: (type, options, path) => mounts.set(path, type),
    syncfs(populate, callback) {
      Promise.all([...mounts.keys()].map((path) => (populate ? loadKept(path) : storeKept(path)))).then(
        () => callback(null),
        callback,
      );
    },
  };

  // The kept folders live in one IndexedDB store, a record per file.
  function database() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('monogatari-standin', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function filesUnder(path, at = lookup(path), found = []) {
    for (const [name, child] of at.children) {
      if (child.children) filesUnder(`${path}/${name}`, child, found);
      else found.push([`${path}/${name}`, child.bytes]);
    }
    return found;
  }

  async function storeKept(path) {
    const store = (await database()).transaction('files', 'readwrite').objectStore('files');
    for (const [file, bytes] of filesUnder(path)) store.put(bytes, file);
    await new Promise((resolve, reject) => {
      store.transaction.oncomplete = resolve;
      store.transaction.onerror = () => reject(store.transaction.error);
    });
  }

  async function loadKept(path) {
    const store = (await database()).transaction('files').objectStore('files');
    const [keys, values] = await Promise.all(
      ['getAllKeys', 'getAll'].map(
        (call) =>
          new Promise((resolve) => {
            const request = store[call]();
            request.onsuccess = () => resolve(request.result);
          }),
      ),
    );
    keys.forEach((file, index) => {
      if (!file.startsWith(`${path}/`)) return;
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, values[index]);
    });
  }

  const ENV = {};
  // Read once before main, as emscripten's static constructors do.
  let environment = null;

  function writeFolder(game) {
    if (lookup(game).mode & 0o200) return game;
    const folder = `${environment.XDG_DATA_HOME}/monogatari/${segments(game).pop()}`;
    FS.mkdirTree(folder);
    return folder;
  }

  function logical(canvas, event) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * canvas.width) / box.width),
      Math.floor(((event.clientY - box.top) * canvas.height) / box.height),
    ];
  }

  async function play(game) {
    const names = FS.readdir(game).filter((name) => name !== '.' && name !== '..');
    if (!names.some((name) => /^start\.(txt|st1)$/i.test(name))) {
      Module.printErr(`monogatari: ${game} holds no start scenario`);
      Module.onExit(1);
      return;
    }
    const canvas = Module.canvas;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    const picture = names.filter((name) => name.toLowerCase().endsWith('.bmp')).sort()[0];
    if (picture) {
      const bitmap = await createImageBitmap(new Blob([FS.readFile(`${game}/${picture}`)]));
      context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    }
    context.fillStyle = '#ffff00';
    context.fillRect(0, 0, 10 * names.length, 4);
    const saves = writeFolder(game);
    if (names.includes('save1.dat') || FS.readdir(saves).includes('save1.dat')) {
      context.fillStyle = '#00ff00';
      context.fillRect(0, 0, 40, 40);
    }
    canvas.addEventListener('mousedown', (event) => {
      const [x, y] = logical(canvas, event);
      context.fillStyle = event.button === 2 ? '#000000' : '#ffffff';
      context.fillRect(x, y, 8, 8);
      if (event.button === 2) FS.writeFile(`${saves}/save1.dat`, new TextEncoder().encode(`saved at ${x},${y}\n`));
    });
    window.addEventListener('keydown', (event) => {
      if (event.keyCode === 17) {
        context.fillStyle = '#ff00ff';
        context.fillRect(0, canvas.height - 10, canvas.width, 10);
      } else if (event.key === 'Escape') {
        Module.onExit(0);
      }
    });
  }

  Module.FS = FS;
  Module.ENV = ENV;
  Module.callMain = ([game]) => {
    play(game).catch((error) => Module.printErr(`stand-in: ${error.message}`));
  };
  setTimeout(() => {
    for (const run of Module.preRun || []) run(Module);
    environment = { ...ENV };
    Module.onRuntimeInitialized();
  });
})();
