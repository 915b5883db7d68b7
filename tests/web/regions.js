// The pixel regions the browser test checks, in the game's 640x480
// coordinates: after which step, where, and the colour every sampled pixel
// must have (within `tolerance` on each channel; the page scales the canvas).
'use strict';

// With the stand-in runtime and the fixture game (fixture_game.js).
const kStandInRegions = [
  { step: 'started', name: 'top left quarter', region: [100, 100, 100, 80], rgb: [255, 0, 0] },
  { step: 'started', name: 'top right quarter', region: [420, 100, 100, 80], rgb: [0, 0, 255] },
  { step: 'started', name: 'bottom left quarter', region: [100, 300, 100, 80], rgb: [0, 128, 0] },
  { step: 'started', name: 'bottom right quarter', region: [420, 300, 100, 80], rgb: [255, 255, 255] },
  { step: 'started', name: 'a file bar for each of 3 entries', region: [0, 0, 30, 4], rgb: [255, 255, 0] },
  { step: 'started', name: 'no fourth file bar', region: [31, 0, 20, 4], rgb: [255, 0, 0] },
  { step: 'started', name: 'no kept save', region: [0, 6, 40, 34], rgb: [255, 0, 0] },
  { step: 'left click', name: 'white mark at 100,300', region: [100, 300, 8, 8], rgb: [255, 255, 255] },
  { step: 'right click', name: 'black mark at 500,100', region: [500, 100, 8, 8], rgb: [0, 0, 0] },
  { step: 'kept save', name: 'green square of the kept save', region: [0, 0, 40, 40], rgb: [0, 255, 0] },
  { step: 'tap', name: 'white mark at 160,360', region: [160, 360, 8, 8], rgb: [255, 255, 255] },
  { step: 'long press', name: 'black mark at 480,120', region: [480, 120, 8, 8], rgb: [0, 0, 0] },
  { step: 'two-finger tap', name: 'magenta rows of Ctrl', region: [0, 470, 640, 10], rgb: [255, 0, 255] },
];

// With the runtime and the bundled demo, read off the native runtime's
// headless shots of the same steps (tests/fixtures/demo_play.script).
const kDemoRegions = [];

module.exports = { kDemoRegions, kStandInRegions };
