// The General MIDI SoundFont for the runtime's MIDI music, put into its file
// system before the game starts: the runtime's own (the file it names beside
// monogatari.js, fetched then) or one the player picked for this session's
// games. Either goes to the path the runtime reads, so nothing else changes.
// A runtime that names none gets none.

// What is in place: the picked File, or the name of the runtime's own.
let placed = null;

async function fetchBytes(file) {
  const response = await fetch(file);
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// Places `picked` (a File, or null for the runtime's own) where the runtime
// reads its SoundFont, `onLoading(name)` told first. Without it MIDI music
// stays silent, which the runtime says; a failure is the caller's to show.
export async function placeSoundFont(runtime, picked, onLoading) {
  const soundFont = runtime.soundFont;
  const source = picked || soundFont?.file;
  if (!soundFont || placed === source) return;
  onLoading(picked ? picked.name : soundFont.file);
  const bytes = picked ? new Uint8Array(await picked.arrayBuffer()) : await fetchBytes(soundFont.file);
  runtime.FS.mkdirTree(soundFont.path.slice(0, soundFont.path.lastIndexOf('/')));
  runtime.FS.writeFile(soundFont.path, bytes);
  placed = source;
}
