// The browser test: the page in headless Chromium, served by
// tools/web/serve.js on a free loopback port.
//   node tests/web/browser_test.js [--runtime DIR] [--out DIR]
// Without --runtime the stand-in module (standin/monogatari.js) plays the
// fixture game; with the folder of the built runtime the bundled demo is
// played instead. Where emcc is installed, the page's door to the module is
// also tried with emscripten's own runtime (door_checks.js). Screenshots go to --out (default build-web/browser-test).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { CheckList } = require('./check_list');
const { runDemoChecks, skipDemoChecks } = require('./demo_checks');
const { buildDoorProbe, emccIsThere, runDoorChecks, skipDoorChecks } = require('./door_checks');
const { runStandInChecks } = require('./standin_checks');
const { runServerChecks, writeServedFiles } = require('./server_checks');
const { stage } = require('../../tools/web/stage');
const { writeFixtureGame } = require('./fixture_game');

const kRepository = path.join(__dirname, '..', '..');

function parseArguments(args) {
  const options = { runtime: null, out: path.join(kRepository, 'build-web', 'browser-test') };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--runtime') options.runtime = path.resolve(args[i + 1]);
    else if (args[i] === '--out') options.out = path.resolve(args[i + 1]);
    else throw new Error(`unexpected argument "${args[i]}"`);
  }
  return options;
}

// Starts the server on a free port; resolves with { port, stop }.
function startServer(folder) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(process.execPath, [path.join(kRepository, 'tools/web/serve.js'), folder, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.on('error', reject);
    server.stdout.once('data', (line) => {
      const match = /127\.0\.0\.1:(\d+)/.exec(String(line));
      if (!match) reject(new Error(`the server said "${line}"`));
      const stopped = new Promise((done) => server.once('exit', done));
      resolve({
        port: Number(match[1]),
        stop: () => {
          server.kill('SIGTERM');
          return stopped;
        },
      });
    });
  });
}

// A listed game one of whose files the server does not have.
function listBrokenGame(site) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'games.json'), 'utf8'));
  const listed = manifest.games[0];
  manifest.games.push({ name: 'the broken game', folder: listed.folder, files: [...listed.files, 'missing.bmp'] });
  fs.writeFileSync(path.join(site, 'games.json'), JSON.stringify(manifest));
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'monogatari-web-'));
  fs.mkdirSync(options.out, { recursive: true });
  const checks = new CheckList();
  const servers = [];
  let browser = null;
  try {
    const served = path.join(work, 'served');
    writeServedFiles(served);
    const checkServer = await startServer(served);
    servers.push(checkServer);
    await runServerChecks(checks, checkServer.port);

    const games = path.join(work, 'games');
    const site = path.join(work, 'site');
    const standIn = options.runtime === null;
    stage({
      out: site,
      runtime: standIn ? path.join(__dirname, 'standin') : options.runtime,
      games: standIn
        ? [{ folder: writeFixtureGame(games, 'listed-game'), name: 'the listed game' }]
        : [{ folder: path.join(kRepository, 'examples', 'demo'), name: '星見の丘' }],
    });
    if (standIn) listBrokenGame(site);
    const siteServer = await startServer(site);
    servers.push(siteServer);
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
    });
    const context = {
      browser,
      url: `http://127.0.0.1:${siteServer.port}/`,
      games,
      out: options.out,
      site,
      runtime: options.runtime,
    };
    if (emccIsThere()) {
      const probe = path.join(work, 'probe');
      const doorSite = path.join(work, 'door-site');
      buildDoorProbe(probe);
      stage({ out: doorSite, runtime: probe, games: [] });
      const doorServer = await startServer(doorSite);
      servers.push(doorServer);
      const game = writeFixtureGame(games, 'door-game');
      await runDoorChecks(checks, { browser, url: `http://127.0.0.1:${doorServer.port}/`, game });
    } else {
      skipDoorChecks(checks, 'no emcc here (Debian\'s emscripten)');
    }
    if (standIn) {
      await runStandInChecks(checks, context);
      skipDemoChecks(checks, 'only the stand-in runtime is here (--runtime DIR plays the demo)');
    } else {
      checks.skip('stand-in checks', 'the runtime itself was given');
      await runDemoChecks(checks, context);
    }
  } finally {
    if (browser) await browser.close();
    for (const server of servers) await server.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`screenshots in ${options.out}`);
  console.log(checks.summary());
  process.exitCode = checks.failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
});
