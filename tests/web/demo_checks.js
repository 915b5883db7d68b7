// The bundled demo in the runtime itself: its title, into chapter 1, a save
// from the right-click menu, a reload, and on from the save. The steps follow
// tests/fixtures/demo_play.script; the regions are in regions.js. Every step
// leaves a screenshot, and after a failed one the rest are skipped.
'use strict';

const { kDemoRegions } = require('./regions');
const tools = require('./page_tools');

const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

function regionsAt(step) {
  const rows = kDemoRegions.filter((row) => row.step === step);
  if (rows.length === 0) throw new Error(`regions.js has no regions for "${step}"`);
  return rows;
}

async function click(page, x, y, button = 'left') {
  const point = await tools.pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y, { button });
}

async function playDemo(page) {
  await page.waitForSelector('#game-list button');
  await page.click('#game-list button');
  await tools.waitForState(page, 'playing');
}

const kCharacterShown = [{ name: "青木's body", region: [275, 285, 40, 50], rgb: [222, 77, 74], tolerance: 6 }];

// Each step: its name (its regions' step in regions.js) and what the player does.
const kSteps = [
  { name: "the demo's title", act: playDemo },
  { name: 'chapter 1 after "はじめから"', act: (page) => click(page, 320, 282) },
  {
    name: 'the speech of chapter 1',
    act: async (page) => {
      await click(page, 320, 240);
      await tools.waitForRegions(page, kCharacterShown);
      await click(page, 320, 240);
    },
  },
  { name: 'the right-click menu', act: (page) => click(page, 320, 240, 'right') },
  { name: 'the menu says it saves', act: (page) => click(page, 300, 183) },
  {
    name: 'saved, the story goes on',
    act: async (page) => {
      await click(page, 320, 240);
      await tools.waitForKeptFile(page, '/kept/monogatari/demo/save1.dat');
    },
  },
  {
    name: 'the title again after a reload',
    act: async (page) => {
      await page.reload({ waitUntil: 'load' });
      await playDemo(page);
    },
  },
  { name: 'on from the save', act: (page) => click(page, 320, 334) },
];

function skipDemoChecks(checks, reason) {
  for (const step of kSteps) checks.skip(`demo: ${step.name}`, reason);
}

async function runDemoChecks(checks, { browser, url, out }) {
  const page = await tools.openPage(browser, url, kDesktop);
  const failedBefore = checks.failed;
  for (const [index, step] of kSteps.entries()) {
    if (checks.failed > failedBefore) {
      checks.skip(`demo: ${step.name}`, 'an earlier step failed');
      continue;
    }
    await checks.run(`demo: ${step.name}`, async () => {
      try {
        await step.act(page);
        await tools.waitForRegions(page, regionsAt(step.name));
      } finally {
        await tools.screenshot(page, out, `demo_${index + 1}`);
      }
      tools.expectNoProblems(page);
    });
  }
}

module.exports = { runDemoChecks, skipDemoChecks };
