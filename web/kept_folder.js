// The folder kept in the browser (IndexedDB through emscripten's IDBFS): the
// runtime's data folder, where saves, screenshots and the player's settings
// of a game in a read-only folder go. Written back after every write and
// when the page is hidden.

export const kKeptRoot = '/kept';

// The file-system calls through which anything under the kept folder changes,
// and the paths each is given.
const kChangingCalls = {
  // O_WRONLY or O_RDWR: a stream only read changes nothing.
  close: (stream) => [stream && stream.flags & 3 ? stream.path : null],
  rename: (from, to) => [from, to],
  unlink: (path) => [path],
  rmdir: (path) => [path],
  mkdir: (path) => [path],
};

function isKept(path) {
  return typeof path === 'string' && (path === kKeptRoot || path.startsWith(kKeptRoot + '/'));
}

function syncfs(FS, populate) {
  return new Promise((resolve, reject) => {
    FS.syncfs(populate, (error) => (error ? reject(error) : resolve()));
  });
}

// Mounts the kept folder, reads back what earlier visits left in it, and
// starts writing it back on changes. `onState(state, error)` hears 'writing'
// when a change is seen and 'written' or 'failed' once nothing is left to write.
export async function mountKeptFolder(runtime, onState) {
  const { FS } = runtime;
  FS.mkdir(kKeptRoot);
  FS.mount(runtime.IDBFS, {}, kKeptRoot);
  await syncfs(FS, true);

  // One write-back at a time; changes made meanwhile get one more.
  let running = false;
  let pending = false;
  const writeBack = () => {
    if (running) {
      pending = true;
      return;
    }
    running = true;
    onState('writing');
    syncfs(FS, false).then(
      () => finish(null),
      (error) => finish(error),
    );
  };
  const finish = (error) => {
    running = false;
    if (pending) {
      pending = false;
      writeBack();
    } else {
      onState(error ? 'failed' : 'written', error);
    }
  };

  for (const [name, pathsOf] of Object.entries(kChangingCalls)) {
    const call = FS[name];
    FS[name] = function (...args) {
      const result = call.apply(this, args);
      if (pathsOf(...args).some(isKept)) writeBack();
      return result;
    };
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') writeBack();
  });
  window.addEventListener('pagehide', writeBack);
}
