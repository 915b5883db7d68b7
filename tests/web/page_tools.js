// What the browser checks do with the page: open it, watch for errors, pick a
// folder, press at game coordinates and read the canvas's pixels.
'use strict';

const path = require('path');
const { decodePng } = require('./png');

const kGameWidth = 640;
const kGameHeight = 480;

// Opens the page in a fresh browser context (its own IndexedDB) and keeps
// every page error, console error and failed request in `page.problems`,
// but those a check expects (`page.expectedProblems`, patterns), and the
// lines the runtime printed (the console's log) in `page.lines`.
async function openPage(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.problems = [];
  page.lines = [];
  page.expectedProblems = [];
  const note = (problem) => {
    if (!page.expectedProblems.some((pattern) => pattern.test(problem))) page.problems.push(problem);
  };
  page.on('pageerror', (error) => note(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'log') page.lines.push(message.text());
    // The browser's own line for a failed load names no address; the response does.
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource'))
      note(`console error: ${message.text()}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) note(`${response.status()} for ${response.url()}`);
  });
  page.on('requestfailed', (request) => note(`request failed: ${request.url()}`));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

function waitForState(page, state) {
  return page.waitForFunction((wanted) => document.body.dataset.state === wanted, { timeout: 30000 }, state);
}

// Waits until `file` is in the runtime's file system and the kept folder has
// been written back since: the write that made it started a write-back at once.
function waitForKeptFile(page, file) {
  return page.waitForFunction(
    (path) => {
      const folder = path.slice(0, path.lastIndexOf('/'));
      let names = [];
      try {
        names = window.Module.FS.readdir(folder);
      } catch {
        return false;
      }
      return names.includes(path.split('/').pop()) && document.body.dataset.kept === 'written';
    },
    { timeout: 30000 },
    file,
  );
}

async function canvasBox(page) {
  return page.$eval('#canvas', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
  });
}

// The page position of a point of the 640x480 game picture.
async function pagePoint(page, x, y) {
  const box = await canvasBox(page);
  return { x: box.x + ((x + 0.5) * box.width) / kGameWidth, y: box.y + ((y + 0.5) * box.height) / kGameHeight };
}

async function pickFolder(page, folder) {
  const input = await page.$('#folder-input');
  await input.uploadFile(folder);
}

async function canvasPicture(page) {
  const box = await canvasBox(page);
  // Within the viewport as it is: a capture beyond it resizes the window,
  // which the runtime hears (a resize, the mouse leaving the canvas).
  return decodePng(Buffer.from(await page.screenshot({ clip: box, type: 'png', captureBeyondViewport: false })));
}

// The device pixels of a region of the game picture, kept off its edges where
// the scaled picture blends: [x0, y0, x1, y1).
function deviceBox(picture, [x, y, width, height]) {
  const scaleX = picture.width / kGameWidth;
  const scaleY = picture.height / kGameHeight;
  return [Math.ceil(x * scaleX), Math.ceil(y * scaleY), Math.floor((x + width) * scaleX), Math.floor((y + height) * scaleY)];
}

function near(seen, rgb, tolerance) {
  return seen.every((value, channel) => Math.abs(value - rgb[channel]) <= tolerance);
}

// What is wrong with a row in the picture, or nothing. A uniform row samples
// a 3x3 grid inside its region; an ink row counts the region's pixels near
// its colour.
function rowMismatch(picture, { region: [x, y, width, height], rgb, ink, share, tolerance = 2 }) {
  const scaleX = picture.width / kGameWidth;
  const scaleY = picture.height / kGameHeight;
  if (ink) {
    const [x0, y0, x1, y1] = deviceBox(picture, [x, y, width, height]);
    let inked = 0;
    for (let py = y0; py < y1; ++py) for (let px = x0; px < x1; ++px) if (near(picture.pixel(px, py), ink, tolerance)) ++inked;
    const seen = inked / ((x1 - x0) * (y1 - y0));
    return seen >= share ? null : `expected at least ${share} of it near ${ink}, ${seen.toFixed(3)} is`;
  }
  const wrong = [];
  for (const fx of [0.25, 0.5, 0.75])
    for (const fy of [0.25, 0.5, 0.75]) {
      const px = Math.floor((x + width * fx) * scaleX);
      const py = Math.floor((y + height * fy) * scaleY);
      const seen = picture.pixel(px, py);
      if (!near(seen, rgb, tolerance)) wrong.push(`(${(px / scaleX).toFixed(1)},${(py / scaleY).toFixed(1)}) is ${seen}`);
    }
  return wrong.length === 0 ? null : `expected ${rgb}, ${wrong.slice(0, 3).join('; ')}`;
}

// Fails unless every region of `rows` holds its colour, in one picture.
async function expectRegions(page, rows) {
  const picture = await canvasPicture(page);
  const failures = [];
  for (const row of rows) {
    const wrong = rowMismatch(picture, row);
    if (wrong) failures.push(`${row.name}: ${wrong}`);
  }
  if (failures.length > 0) throw new Error(failures.join('\n'));
}

// Waits until the regions hold their colours, for pictures still fading in,
// looking again every `intervalMs`; fails with the last mismatch after `timeoutMs`.
async function waitForRegions(page, rows, { timeoutMs = 15000, intervalMs = 250 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await expectRegions(page, rows);
    } catch (error) {
      if (Date.now() >= deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, intervalMs));
    }
  }
}

function expectNoProblems(page) {
  if (page.problems.length > 0) throw new Error(page.problems.join('\n'));
}

function screenshot(page, out, name) {
  return page.screenshot({ path: path.join(out, `${name}.png`), captureBeyondViewport: false });
}

module.exports = {
  canvasBox,
  expectNoProblems,
  expectRegions,
  openPage,
  pagePoint,
  pickFolder,
  screenshot,
  waitForKeptFile,
  waitForRegions,
  waitForState,
};
