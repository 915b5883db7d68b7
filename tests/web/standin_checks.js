// The page with the stand-in runtime: choosing, copying, the kept folder
// across a reload, mouse and touch, the 4:3 canvas, on a desktop and a phone.
'use strict';

const fs = require('fs');
const path = require('path');
const { expectEqual } = require('./check_list');
const { writeFixtureGame } = require('./fixture_game');
const kLongPressMs = 500;
const { kStandInRegions } = require('./regions');
const tools = require('./page_tools');

const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function regionsAt(step) {
  return kStandInRegions.filter((row) => row.step === step);
}

// Cases for the page's own rules, run inside the page on its modules.
const kGestureCases = [
  { name: 'short tap', touch: { fingers: 1, heldMs: 80, longPressShown: false }, gesture: 'click' },
  { name: 'held past the long press', touch: { fingers: 1, heldMs: 900, longPressShown: true }, gesture: null },
  { name: 'two-finger tap', touch: { fingers: 2, heldMs: 120, longPressShown: false }, gesture: 'hide-windows' },
  { name: 'two fingers held', touch: { fingers: 2, heldMs: 900, longPressShown: false }, gesture: null },
  { name: 'three fingers', touch: { fingers: 3, heldMs: 100, longPressShown: false }, gesture: null },
];

const kFindGameCases = [
  { name: 'the game folder itself', paths: ['G/start.txt', 'G/a.bmp', 'G/sub/b.wav'], game: ['G', ['start.txt', 'a.bmp', 'sub/b.wav']] },
  { name: 'a packed game, any case', paths: ['P/START.ST1', 'P/x.dat'], game: ['P', ['START.ST1', 'x.dat']] },
  { name: 'the folder above the game', paths: ['Top/readme.txt', 'Top/Game/start.txt', 'Top/Game/bg.jpg'], game: ['Game', ['start.txt', 'bg.jpg']] },
  { name: 'no start scenario', paths: ['G/a.bmp'], error: /No start\.txt or start\.st1/ },
  { name: 'two games side by side', paths: ['T/A/start.txt', 'T/B/start.txt'], error: /Several games/ },
];

async function pressGame(page, name, { tap = false } = {}) {
  await page.waitForSelector('#game-list button');
  for (const button of await page.$$('#game-list button')) {
    if ((await button.evaluate((element) => element.textContent)) !== `Play ${name}`) continue;
    return tap ? button.tap() : button.click();
  }
  throw new Error(`no button for ${name}`);
}

async function runStandInChecks(checks, { browser, url, games, out }) {
  const picked = writeFixtureGame(games, 'picked-game');
  const empty = path.join(games, 'no-game');
  fs.mkdirSync(empty, { recursive: true });
  fs.writeFileSync(path.join(empty, 'picture.bmp'), '');

  const page = await tools.openPage(browser, url, kDesktop);
  await checks.run('the page offers the listed game and fits the canvas 4:3 in the stage', async () => {
    await page.waitForSelector('#game-list button');
    expectEqual(
      await page.$$eval('#game-list button', (all) => all.map((b) => b.textContent)),
      ['Play the listed game', 'Play the broken game'],
      'games',
    );
    const box = await tools.canvasBox(page);
    const stage = await page.$eval('#stage', (element) => element.getBoundingClientRect().height);
    expectEqual(Math.round(box.height), Math.round(stage), 'canvas height (the stage is wider than 4:3)');
    expectEqual(Math.round((box.width * 3) / 4), Math.round(box.height), 'canvas width for 4:3');
    await tools.screenshot(page, out, 'desktop_chooser');
    tools.expectNoProblems(page);
  });

  await checks.run('the page\'s gesture and game-finding rules', async () => {
    const results = await page.evaluate(
      async (gestureCases, findCases) => {
        const { gestureAtEnd } = await import('./touch.js');
        const { findGame } = await import('./game_files.js');
        return {
          gestures: gestureCases.map((c) => gestureAtEnd(c.touch)),
          games: findCases.map((c) => {
            const game = findGame(c.paths.map((p) => ({ path: p })));
            return game.error ? { error: game.error } : [game.name, game.files.map((f) => f.path)];
          }),
        };
      },
      kGestureCases,
      kFindGameCases.map(({ paths }) => ({ paths })),
    );
    kGestureCases.forEach((c, i) => expectEqual(results.gestures[i], c.gesture, c.name));
    kFindGameCases.forEach((c, i) => {
      if (c.error) {
        if (!c.error.test(results.games[i].error || '')) throw new Error(`${c.name}: ${JSON.stringify(results.games[i])}`);
      } else expectEqual(results.games[i], c.game, c.name);
    });
  });

  await checks.run('a folder without a start scenario is named and the page goes on choosing', async () => {
    await tools.pickFolder(page, empty);
    await page.waitForFunction(() => document.getElementById('status').classList.contains('error'));
    expectEqual(await page.$eval('body', (body) => body.dataset.state), 'choosing', 'state');
    const text = await page.$eval('#status', (status) => status.textContent);
    if (!text.includes('No start.txt or start.st1')) throw new Error(`status: ${text}`);
  });

  await checks.run('a listed file the server lacks is named, and the game loads on the next try', async () => {
    page.expectedProblems.push(/missing\.bmp/);
    await pressGame(page, 'the broken game');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('could not be loaded'));
    expectEqual(await page.$eval('body', (body) => body.dataset.state), 'choosing', 'state');
    const text = await page.$eval('#status', (status) => status.textContent);
    expectEqual(text, 'listed-game could not be loaded: games/listed-game/missing.bmp: 404 Not Found', 'status');
    await pressGame(page, 'the listed game');
    await tools.waitForState(page, 'playing');
    await tools.waitForRegions(page, regionsAt('started'));
    tools.expectNoProblems(page);
  });

  await checks.run('a picked folder is copied and played', async () => {
    await page.reload({ waitUntil: 'load' });
    await tools.waitForState(page, 'choosing');
    await tools.pickFolder(page, picked);
    await tools.waitForState(page, 'playing');
    await tools.waitForRegions(page, regionsAt('started'));
    await tools.screenshot(page, out, 'desktop_playing');
    tools.expectNoProblems(page);
  });

  await checks.run('mouse clicks reach the game at its own coordinates', async () => {
    const left = await tools.pagePoint(page, 100, 300);
    await page.mouse.click(left.x, left.y);
    const right = await tools.pagePoint(page, 500, 100);
    await page.mouse.click(right.x, right.y, { button: 'right' });
    await tools.expectRegions(page, [...regionsAt('left click'), ...regionsAt('right click')]);
  });

  await checks.run('the save is kept in the browser across a reload', async () => {
    await tools.waitForKeptFile(page, '/kept/monogatari/picked-game/save1.dat');
    await page.reload({ waitUntil: 'load' });
    await tools.waitForState(page, 'choosing');
    await tools.pickFolder(page, picked);
    await tools.waitForState(page, 'playing');
    await tools.waitForRegions(page, regionsAt('kept save'));
    tools.expectNoProblems(page);
  });

  await checks.run('full screen holds the stage alone, the canvas 4:3 in it', async () => {
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage');
    const screen = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    const box = await tools.canvasBox(page);
    expectEqual([Math.round(box.width), Math.round(box.height)], [Math.round((screen[1] * 4) / 3), screen[1]], 'canvas size');
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement);
  });

  await checks.run('the end of the game is told and the page stays', async () => {
    await page.keyboard.press('Escape');
    await tools.waitForState(page, 'ended');
    const text = await page.$eval('#status', (status) => status.textContent);
    if (!text.startsWith('The game has ended.')) throw new Error(`status: ${text}`);
  });

  const phone = await tools.openPage(browser, url, kPhone);
  await checks.run('on a phone the listed game plays from one tap, the canvas as wide as the screen', async () => {
    await phone.waitForSelector('#game-list button');
    await tools.screenshot(phone, out, 'phone_chooser');
    await pressGame(phone, 'the listed game', { tap: true });
    await tools.waitForState(phone, 'playing');
    await tools.waitForRegions(phone, regionsAt('started').filter((row) => row.name.includes('quarter')));
    const box = await tools.canvasBox(phone);
    expectEqual([Math.round(box.width), Math.round(box.height)], [kPhone.width, Math.round((kPhone.width * 3) / 4)], 'canvas size');
  });

  await checks.run('touch: a tap clicks, a long press right-clicks, a two-finger tap is Ctrl', async () => {
    const tap = await tools.pagePoint(phone, 160, 360);
    await phone.touchscreen.tap(tap.x, tap.y);
    const hold = await tools.pagePoint(phone, 480, 120);
    await phone.touchscreen.touchStart(hold.x, hold.y);
    // Held well past the long press, so the page's own timer has fired.
    await new Promise((resolve) => setTimeout(resolve, 3 * kLongPressMs));
    await phone.touchscreen.touchEnd();
    const session = await phone.createCDPSession();
    const fingers = [await tools.pagePoint(phone, 200, 200), await tools.pagePoint(phone, 300, 200)];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers.map((p, id) => ({ ...p, id })) });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await tools.expectRegions(phone, [...regionsAt('tap'), ...regionsAt('long press'), ...regionsAt('two-finger tap')]);
    await tools.screenshot(phone, out, 'phone_playing');
    tools.expectNoProblems(phone);
  });
}

module.exports = { runStandInChecks };
