#!/usr/bin/env node
// Lays out the folder the web server serves: the page (web/), the runtime's
// files, and games with their games.json:
//   node tools/web/stage.js OUT --runtime DIR [--game FOLDER[=NAME]]...
// DIR holds monogatari.js and what the build made beside it (.wasm, .data,
// the worker, the SoundFont and fonts). Large files get a brotli copy
// (FILE.br) that the server sends to browsers that accept it.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kPage = path.join(__dirname, '..', '..', 'web');
const kPackedKinds = new Set(['.wasm', '.data', '.js', '.sf2', '.ttf']);
// Below this a file is sent as it is: the saving is not worth a second copy.
const kPackFrom = 64 * 1024;

function filesUnder(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const relative = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) files.push(...filesUnder(path.join(folder, entry.name), relative));
    else if (entry.isFile()) files.push(relative);
  }
  return files;
}

function copyFolder(from, to) {
  fs.mkdirSync(to, { recursive: true });
  for (const file of filesUnder(from)) {
    fs.mkdirSync(path.dirname(path.join(to, file)), { recursive: true });
    fs.copyFileSync(path.join(from, file), path.join(to, file));
  }
}

function packLargeFiles(folder) {
  for (const file of fs.readdirSync(folder)) {
    const full = path.join(folder, file);
    if (!kPackedKinds.has(path.extname(file)) || fs.statSync(full).size < kPackFrom) continue;
    const packed = zlib.brotliCompressSync(fs.readFileSync(full), {
      // The largest window brotli has (16 MiB): the fonts' fixed and
      // proportional forms share most of their bytes, megabytes apart.
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_LGWIN]: 24 },
    });
    fs.writeFileSync(`${full}.br`, packed);
  }
}

function parseArguments(args) {
  const options = { out: null, runtime: null, games: [] };
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--runtime') options.runtime = args[++i];
    else if (args[i] === '--game') {
      const [folder, name] = args[++i].split('=');
      options.games.push({ folder: path.resolve(folder), name: name || path.basename(path.resolve(folder)) });
    } else if (options.out === null) options.out = args[i];
    else return { error: `unexpected argument "${args[i]}"` };
  }
  if (!options.out || !options.runtime) return { error: 'OUT and --runtime DIR are needed' };
  if (!fs.existsSync(path.join(options.runtime, 'monogatari.js')))
    return { error: `${options.runtime} holds no monogatari.js` };
  return options;
}

function stage(options) {
  fs.rmSync(options.out, { recursive: true, force: true });
  copyFolder(kPage, options.out);
  copyFolder(options.runtime, options.out);
  packLargeFiles(options.out);
  const games = options.games.map((game) => {
    const folder = `games/${path.basename(game.folder)}`;
    copyFolder(game.folder, path.join(options.out, folder));
    return { name: game.name, folder, files: filesUnder(game.folder) };
  });
  fs.writeFileSync(path.join(options.out, 'games.json'), `${JSON.stringify({ games }, null, 2)}\n`);
}

if (require.main === module) {
  const options = parseArguments(process.argv.slice(2));
  if (options.error) {
    process.stderr.write(`stage.js: ${options.error}\nusage: stage.js OUT --runtime DIR [--game FOLDER[=NAME]]...\n`);
    process.exit(2);
  }
  stage(options);
}

module.exports = { stage };
