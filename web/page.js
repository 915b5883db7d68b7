// The page: the player brings a game, the page copies it into the runtime's
// file system with the kept folder beside it and starts the runtime on it.
// body[data-state] says where it stands: choosing, loading, playing, ended;
// body[data-kept] how the kept folder stands: writing, written, failed.

import { resumeAudioOnInput } from './audio_unlock.js';
import { copyGame, filesFromDrop, filesFromInput, filesFromManifest, findGame } from './game_files.js';
import { kKeptRoot, mountKeptFolder } from './kept_folder.js';
import { loadRuntime } from './runtime.js';
import { placeSoundFont } from './sound_font.js';
import { handleTouch } from './touch.js';

const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');
const barStatus = document.getElementById('bar-status');
const progress = document.getElementById('progress');

function setState(state) {
  document.body.dataset.state = state;
}

function say(text, { error = false } = {}) {
  status.textContent = text;
  status.classList.toggle('error', error);
  barStatus.textContent = text;
}

// What the runtime writes on standard error is the player's news: the last
// line shows in the bar, and when the game could not start, in the chooser.
let lastError = '';
function printErr(line) {
  console.warn(line);
  lastError = line;
  barStatus.textContent = line;
}

function stopped(text, error) {
  setState('ended');
  say([text, error ? lastError : '', 'Reload the page to play again.'].filter(Boolean).join(' '), { error });
}

const ended = (exitStatus) =>
  stopped(exitStatus === 0 ? 'The game has ended.' : `The game stopped (status ${exitStatus}).`, exitStatus !== 0);
const aborted = (reason) => stopped(`The runtime stopped: ${reason}.`, true);

// Before the runtime is loaded: it makes its audio contexts as it starts.
resumeAudioOnInput();

const runtimeReady = loadRuntime({
  canvas,
  // The runtime's data folder (saves, screenshots, settings) is the kept one.
  environment: { XDG_DATA_HOME: kKeptRoot },
  print: (line) => console.log(line),
  printErr,
  onExit: ended,
  onAbort: aborted,
}).then(
  async (runtime) => {
    // Without the browser's storage (a private window may refuse it) the game
    // still plays; its saves last as long as the page.
    const keptState = (state, error) => {
      document.body.dataset.kept = state;
      if (error) printErr(`the saves could not be kept in the browser: ${error.message || error}`);
    };
    await mountKeptFolder(runtime, keptState).catch((error) => keptState('failed', error));
    return runtime;
  },
);

runtimeReady.catch((error) => say(`The runtime could not be loaded: ${error.message}`, { error: true }));

let attempts = 0;
// The SoundFont the player picked for this session's games, if any.
let pickedSoundFont = null;

// Plays the game in `files`, shown as `title` (by default its folder's name).
async function play(files, title) {
  if (document.body.dataset.state !== 'choosing') return;
  const game = findGame(files);
  if (game.error) {
    say(game.error, { error: true });
    return;
  }
  setState('loading');
  progress.hidden = false;
  try {
    const runtime = await runtimeReady;
    await placeSoundFont(runtime, pickedSoundFont, (name) => say(`Loading the SoundFont ${name}`)).catch((error) =>
      printErr(`the SoundFont could not be loaded: ${error.message}`),
    );
    const folder = await copyGame(runtime.FS, game, ++attempts, (done, total) => {
      progress.value = done / total;
      say(`Loading ${game.name}: ${done} of ${total} files`);
    });
    progress.hidden = true;
    say(title || game.name);
    setState('playing');
    canvas.focus();
    runtime.start(folder);
  } catch (error) {
    progress.hidden = true;
    setState('choosing');
    say(`${game.name} could not be loaded: ${error.message}`, { error: true });
  }
}

async function listGames() {
  const list = document.getElementById('game-list');
  let manifest;
  try {
    const response = await fetch('games.json');
    if (response.status === 404) return;
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    manifest = await response.json();
  } catch (error) {
    say(`games.json could not be read: ${error.message}`, { error: true });
    return;
  }
  for (const game of manifest.games || []) {
    if (typeof game.name !== 'string' || typeof game.folder !== 'string' || !Array.isArray(game.files)) {
      say('games.json lists a game without a name, a folder or its files; it is left out.', { error: true });
      continue;
    }
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Play ${game.name}`;
    button.addEventListener('click', () => play(filesFromManifest(game), game.name));
    item.append(button);
    list.append(item);
  }
}

document.getElementById('folder-input').addEventListener('change', (event) => {
  play(filesFromInput(event.target.files));
});

document.getElementById('sound-font-input').addEventListener('change', (event) => {
  pickedSoundFont = event.target.files[0] || null;
  if (pickedSoundFont) say(`MIDI music in this session's games: ${pickedSoundFont.name}`);
});

stage.addEventListener('dragover', (event) => {
  event.preventDefault();
  stage.classList.add('dropping');
});
stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
stage.addEventListener('drop', async (event) => {
  event.preventDefault();
  stage.classList.remove('dropping');
  play(await filesFromDrop(event.dataTransfer));
});

document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch((error) => say(`Full screen was refused: ${error.message}`));
});

canvas.addEventListener('contextmenu', (event) => event.preventDefault());
handleTouch(stage, canvas);
listGames();
say('Choose a game.');
