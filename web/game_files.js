// A game's files as the player brings them (a folder input, a dropped folder,
// an entry of games.json beside the page), and their copy into the runtime's
// file system.

// Where the page puts games: /games/N/NAME for its Nth try, so that a try that
// failed half-way leaves no read-only files in the way of the next; the
// runtime names the data folder after NAME alone.
const kGamesRoot = '/games';

const kStartScenarios = ['start.txt', 'start.st1'];

// A picked file: its path inside the picked folder ("Game/bg.jpg") and its bytes.
function pickedFile(path, file) {
  return { path, size: file.size, read: async () => new Uint8Array(await file.arrayBuffer()) };
}

// The files of a folder input (webkitdirectory): each knows its relative path.
export function filesFromInput(fileList) {
  return Array.from(fileList, (file) => pickedFile(file.webkitRelativePath || file.name, file));
}

function readAllEntries(reader) {
  // readEntries gives a folder's entries in batches; an empty batch ends them.
  return new Promise((resolve, reject) => {
    const entries = [];
    const next = () =>
      reader.readEntries((batch) => {
        if (batch.length === 0) resolve(entries);
        else {
          entries.push(...batch);
          next();
        }
      }, reject);
    next();
  });
}

async function walkEntry(entry, prefix, files) {
  const path = prefix ? `${prefix}/${entry.name}` : entry.name;
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    files.push(pickedFile(path, file));
  } else if (entry.isDirectory) {
    for (const child of await readAllEntries(entry.createReader())) await walkEntry(child, path, files);
  }
}

// The files of whatever was dropped on the page, folders walked through.
export async function filesFromDrop(dataTransfer) {
  const entries = Array.from(dataTransfer.items, (item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(
    Boolean,
  );
  const files = [];
  for (const entry of entries) await walkEntry(entry, '', files);
  return files;
}

// The files of a game listed in games.json: { name, folder, files: [paths] },
// the folder relative to the page.
export function filesFromManifest(game) {
  const top = game.folder.replace(/\/+$/, '').split('/').pop();
  return game.files.map((path) => ({
    path: `${top}/${path}`,
    size: 0,
    read: async () => {
      const response = await fetch(`${game.folder}/${path.split('/').map(encodeURIComponent).join('/')}`);
      if (!response.ok) throw new Error(`${game.folder}/${path}: ${response.status} ${response.statusText}`);
      return new Uint8Array(await response.arrayBuffer());
    },
  }));
}

function folderOf(path) {
  return path.includes('/') ? path.slice(0, path.lastIndexOf('/')) : '';
}

// The game inside the brought files: the folder holding the start scenario,
// either the one brought or the only one in it that holds one. Returns
// { name, files } with paths relative to that folder, or { error }.
export function findGame(files) {
  const holders = new Set();
  for (const file of files) {
    const name = file.path.split('/').pop().toLowerCase();
    if (kStartScenarios.includes(name)) holders.add(folderOf(file.path));
  }
  if (holders.size === 0)
    return { error: 'No start.txt or start.st1 in what was brought: choose the game’s own folder.' };
  const depthOf = (folder) => (folder === '' ? 0 : folder.split('/').length);
  const shallowest = [...holders].sort((a, b) => depthOf(a) - depthOf(b));
  if (shallowest.filter((folder) => depthOf(folder) === depthOf(shallowest[0])).length > 1)
    return { error: `Several games were brought (${shallowest.join(', ')}): choose one of them.` };
  const root = shallowest[0];
  const inside = root ? files.filter((file) => file.path.startsWith(`${root}/`)) : files;
  return {
    name: root.split('/').pop() || 'game',
    files: inside.map((file) => ({ ...file, path: root ? file.path.slice(root.length + 1) : file.path })),
  };
}

// Copies the game into /games/TRY/NAME, telling `onProgress(done, total)`
// after each file, and leaves the folder read-only: the runtime then sends
// what it writes to its data folder, which is the one the browser keeps.
export async function copyGame(FS, game, attempt, onProgress) {
  const root = `${kGamesRoot}/${attempt}/${game.name}`;
  const folders = new Set([root]);
  FS.mkdirTree(root);
  let done = 0;
  for (const file of game.files) {
    const path = `${root}/${file.path}`;
    if (!folders.has(folderOf(path))) {
      FS.mkdirTree(folderOf(path));
      for (let folder = folderOf(path); !folders.has(folder); folder = folderOf(folder)) folders.add(folder);
    }
    FS.writeFile(path, await file.read());
    FS.chmod(path, 0o444);
    onProgress(++done, game.files.length);
  }
  for (const folder of folders) FS.chmod(folder, 0o555);
  return root;
}
