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

// With the runtime and the bundled demo: uniform patches read off the native
// runtime's headless shots of the same steps (as tests/fixtures/demo_play.script
// plays them), away from the pseudo-cursor, which follows the mouse.
const kTitle = [
  { name: 'the moon', region: [532, 74, 8, 8], rgb: [255, 247, 198] },
  { name: 'the sky under the buttons', region: [300, 305, 40, 4], rgb: [41, 42, 90] },
  { name: 'the dark hill', region: [30, 430, 60, 15], rgb: [16, 48, 33] },
];
const kDemoSteps = {
  "the demo's title": kTitle,
  'chapter 1 after "はじめから"': [
    { name: 'the dimmed moon of the dusk', region: [489, 100, 20, 20], rgb: [198, 186, 148] },
    { name: 'the dimmed sky', region: [225, 290, 10, 6], rgb: [123, 109, 132] },
    { name: 'the hill', region: [30, 430, 60, 15], rgb: [33, 81, 49] },
  ],
  'the speech of chapter 1': [
    { name: "青木's body", region: [275, 285, 40, 50], rgb: [222, 77, 74] },
    { name: 'the moon', region: [489, 100, 20, 20], rgb: [255, 247, 198] },
    { name: 'the speech window over the hill', region: [30, 430, 60, 15], rgb: [16, 52, 24] },
  ],
  'the right-click menu': [
    { name: 'the face under the menu', region: [285, 213, 8, 8], rgb: [123, 101, 82] },
    { name: "青木's body", region: [275, 285, 40, 50], rgb: [222, 77, 74] },
  ],
  'the menu says it saves': [
    { name: 'the dimmed body', region: [275, 285, 40, 50], rgb: [173, 60, 57] },
    { name: 'the dimmed moon', region: [489, 100, 20, 20], rgb: [198, 186, 148] },
    { name: 'the dimmed speech window', region: [30, 430, 60, 15], rgb: [16, 40, 24] },
  ],
  'saved, the story goes on': [
    { name: 'the variable display', region: [24, 66, 60, 6], rgb: [24, 32, 57] },
    { name: "青木's body", region: [275, 285, 40, 50], rgb: [222, 77, 74] },
  ],
  'the title again after a reload': kTitle,
  'on from the save': [
    { name: 'the variable display', region: [24, 66, 60, 6], rgb: [24, 32, 57] },
    { name: 'the moon', region: [489, 100, 20, 20], rgb: [255, 247, 198] },
    { name: 'the speech window over the hill', region: [30, 430, 60, 15], rgb: [16, 52, 24] },
  ],
};
// The browser scales the picture and may convert its colours once more.
const kDemoTolerance = 6;
const kDemoRegions = Object.entries(kDemoSteps).flatMap(([step, rows]) =>
  rows.map((row) => ({ step, tolerance: kDemoTolerance, ...row })),
);

module.exports = { kDemoRegions, kStandInRegions };
