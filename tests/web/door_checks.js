// The page's door to the module, tried with emscripten's own runtime: the
// door probe (door_probe.c) built with Debian's emcc as the runtime is
// (threads, main in a worker), played twice with a reload between.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const { expectEqual } = require('./check_list');
const tools = require('./page_tools');

const kEmcc = '/usr/bin/emcc';
const kLinkOptions = [
  '-pthread',
  '-sPROXY_TO_PTHREAD',
  '-sINVOKE_RUN=0',
  '-sEXIT_RUNTIME=1',
  '-lidbfs.js',
  '-sEXPORTED_RUNTIME_METHODS=callMain,FS,ENV',
];

function emccIsThere() {
  return fs.existsSync(kEmcc);
}

// Builds the probe into `folder` as monogatari.js and its companions.
function buildDoorProbe(folder) {
  fs.mkdirSync(folder, { recursive: true });
  // emscripten's tools want Debian's Node modules, not the test's.
  childProcess.execFileSync(kEmcc, [path.join(__dirname, 'door_probe.c'), '-o', path.join(folder, 'monogatari.js'), ...kLinkOptions], {
    env: { ...process.env, NODE_PATH: '/usr/share/nodejs' },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
}

// What the probe says on each run, in order.
const kRuns = [
  ['game folder writable: no', 'entries: 3', 'XDG_DATA_HOME: /kept', 'runs: 1'],
  ['game folder writable: no', 'entries: 3', 'XDG_DATA_HOME: /kept', 'runs: 2'],
];

function doorCheckName(index) {
  return `door: emscripten's runtime, run ${index + 1}: read-only game, kept data folder, exit status`;
}

async function runDoorChecks(checks, { browser, url, game }) {
  const page = await tools.openPage(browser, url, { width: 800, height: 600 });
  for (const [index, lines] of kRuns.entries()) {
    await checks.run(doorCheckName(index), async () => {
      if (index > 0) await page.reload({ waitUntil: 'load' });
      page.lines = [];
      await tools.waitForState(page, 'choosing');
      await tools.pickFolder(page, game);
      await tools.waitForState(page, 'ended');
      await page.waitForFunction(() => document.body.dataset.kept === 'written', { timeout: 30000 });
      expectEqual(page.lines, lines, 'standard output');
      const text = await page.$eval('#status', (status) => status.textContent);
      expectEqual(text, 'The game stopped (status 3). Reload the page to play again.', 'status');
      tools.expectNoProblems(page);
    });
  }
  await page.browserContext().close();
}

function skipDoorChecks(checks, reason) {
  kRuns.forEach((lines, index) => checks.skip(doorCheckName(index), reason));
}

module.exports = { buildDoorProbe, emccIsThere, runDoorChecks, skipDoorChecks };
