// The bundled demo in the runtime itself, as a player plays it: the listed
// demo, its start-up box, the title, chapter 1 through its speech to a timed
// choice, a save from the right-click menu; then a reload, the demo's folder
// brought through the folder input, and on from the save with "つづきから".
// Each step waits for the regions of regions.js that tell its picture from
// the one before, so no click reaches the game before it waits for it; after
// a failed step the rest are skipped. Also measured: the time to the title,
// the processor time while the game waits at the title and for a click, the
// sizes loaded.
'use strict';

const fs = require('fs');
const path = require('path');
const { loadedSizes, processorShares } = require('./figures');
const { kDemoRegions } = require('./regions');
const tools = require('./page_tools');

const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const kDemoFolder = path.join(__dirname, '..', '..', 'examples', 'demo');
const kSaveFile = '/kept/monogatari/demo/save1.dat';
const kWaitMs = 5000;
// Typing the lines of the chapter takes a few seconds of its own.
const kStepTimeoutMs = 20000;

function regionsAt(step) {
  const rows = kDemoRegions.filter((row) => row.step === step);
  if (rows.length === 0) throw new Error(`regions.js has no regions for "${step}"`);
  return rows;
}

async function click(page, x, y, button = 'left') {
  const point = await tools.pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y, { button });
}

async function move(page, x, y) {
  const point = await tools.pagePoint(page, x, y);
  await page.mouse.move(point.x, point.y);
}

async function playListedDemo(page) {
  await page.waitForSelector('#game-list button');
  await page.click('#game-list button');
  await tools.waitForState(page, 'playing');
}

async function bringDemoFolder(page) {
  await page.reload({ waitUntil: 'load' });
  await tools.waitForState(page, 'choosing');
  await tools.pickFolder(page, kDemoFolder);
  await tools.waitForState(page, 'playing');
}

// The OK of the runtime's notice, then the mouse off the buttons.
async function answerStartUpBox(page) {
  await click(page, 320, 313);
  await move(page, 600, 20);
}

const kCenter = [320, 240];

// Each step: its name (its regions' step in regions.js), what the player
// does, and the screenshot it leaves, if any. A `timed` step notes when its
// picture came, under that name; `then` runs once the picture is there.
const kSteps = [
  { name: 'the start-up box', act: playListedDemo, timed: 'startUpBox' },
  { name: "the demo's title", act: answerStartUpBox, timed: 'title', then: (run) => run.measureWait('title') },
  { name: 'the highlight under the mouse on "はじめから"', act: (page) => move(page, 320, 282), shot: 'demo_title' },
  { name: 'chapter 1 after "はじめから"', act: (page) => click(page, 320, 282) },
  { name: 'the first narration', act: (page) => click(page, ...kCenter) },
  {
    name: 'the speech of chapter 1',
    act: (page) => click(page, ...kCenter),
    shot: 'demo_speech',
    then: (run) => run.measureWait('clickWait'),
  },
  { name: 'the narration in the speech window', act: (page) => click(page, ...kCenter) },
  { name: 'the lines in two sizes', act: (page) => click(page, ...kCenter) },
  { name: 'the variable display', act: (page) => click(page, ...kCenter) },
  // Ten seconds to choose from here. The highlight follows the mouse's
  // moves, so the mouse moves once the choice is there.
  { name: 'the timed choice', act: (page) => click(page, ...kCenter) },
  { name: 'its second option under the mouse', act: (page) => move(page, 250, 183), shot: 'demo_choice' },
  { name: 'the second option picked', act: (page) => click(page, 250, 183) },
  { name: 'the right-click menu', act: (page) => click(page, ...kCenter, 'right'), shot: 'demo_menu' },
  { name: 'the menu says it saves', act: (page) => click(page, 300, 183) },
  {
    name: 'saved, the story goes on',
    act: (page) => click(page, ...kCenter),
    then: (run) => tools.waitForKeptFile(run.page, kSaveFile),
  },
  { name: 'the start-up box', act: bringDemoFolder, label: 'the demo brought again through the folder input after a reload' },
  { name: 'the title again after a reload', act: answerStartUpBox },
  { name: 'on from the save', act: (page) => click(page, 320, 334), shot: 'demo_continued' },
  // The typed lines run on by themselves.
  { name: 'the typed lines end in "あ、一番星！"' },
  { name: 'the saved choice leads to the second star', act: (page) => click(page, ...kCenter), shot: 'demo_goes_on' },
];

function checkName(step) {
  return `demo: ${step.label || step.name}`;
}

function skipDemoChecks(checks, reason) {
  for (const step of kSteps) checks.skip(checkName(step), reason);
}

// Prints and keeps what was measured: the times only once the title came.
function printFigures(figures, out) {
  const seconds = (ms) => (ms / 1000).toFixed(2);
  if (figures.loadToTitleMs !== undefined)
    console.log(
      `figures: title shown ${seconds(figures.loadToTitleMs)} s after the page was asked for ` +
        `(the start-up box at ${seconds(figures.loadToStartUpBoxMs)} s, answered at once, ` +
        `the title ${seconds(figures.startUpBoxToTitleMs)} s after it)`,
    );
  const what = { title: 'at the title, where nothing moves', clickWait: 'for a click, the click mark moving' };
  for (const [name, wait] of Object.entries(figures.waits)) {
    const shares = Object.entries(wait.processorPercent).map(([kind, share]) => `${kind} ${share} %`);
    console.log(`figures: waiting ${what[name]}, over ${wait.seconds} s: ${shares.join(', ')} of a processor`);
  }
  for (const [name, size] of Object.entries(figures.sizes))
    console.log(`figures: ${name} ${size.raw} bytes${size.brotli ? `, ${size.brotli} as brotli` : ''}`);
  fs.writeFileSync(path.join(out, 'demo_figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
}

async function runDemoChecks(checks, { browser, url, out, site, runtime }) {
  // A failed run's picture is not left to be taken for this run's.
  fs.rmSync(path.join(out, 'demo_failed.png'), { force: true });
  const askedAt = Date.now();
  const page = await tools.openPage(browser, url, kDesktop);
  const times = { asked: askedAt };
  // The page loads the runtime's folder as staged beside it.
  const figures = { waits: {}, sizes: loadedSizes(site, fs.readdirSync(runtime).sort()) };
  const run = {
    page,
    measureWait: async (name) => {
      const processorPercent = await processorShares(browser.process().pid, kWaitMs);
      figures.waits[name] = { seconds: kWaitMs / 1000, processorPercent };
    },
  };
  const failedBefore = checks.failed;
  for (const step of kSteps) {
    if (checks.failed > failedBefore) {
      checks.skip(checkName(step), 'an earlier step failed');
      continue;
    }
    await checks.run(checkName(step), async () => {
      try {
        // Timed pictures are looked at more often.
        const intervalMs = step.timed ? 50 : 250;
        if (step.act) await step.act(page);
        await tools.waitForRegions(page, regionsAt(step.name), { timeoutMs: kStepTimeoutMs, intervalMs });
        if (step.timed) times[step.timed] = Date.now();
        if (step.shot) await tools.screenshot(page, out, step.shot);
        if (step.then) await step.then(run);
      } catch (error) {
        await tools.screenshot(page, out, 'demo_failed');
        throw error;
      }
      tools.expectNoProblems(page);
    });
  }
  if (times.title) {
    figures.loadToStartUpBoxMs = times.startUpBox - times.asked;
    figures.startUpBoxToTitleMs = times.title - times.startUpBox;
    figures.loadToTitleMs = times.title - times.asked;
  }
  printFigures(figures, out);
  await page.browserContext().close();
}

module.exports = { runDemoChecks, skipDemoChecks };
