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
// headless shots of the same steps, away from the pseudo-cursor, which follows
// the mouse. A row with `rgb` is a uniform patch; a row with `ink` is a patch
// of text or of the click mark, where at least `share` of the pixels must be
// near that colour: about half the share the browser shows (a half to a
// third of the native shot's, the browser's scaling blending the strokes'
// edges) where the step before shows none. Every step has a row that the
// picture of the step before fails, so no step is taken for the one before.
const kStartUpBox = [
  // Drawn in the canvas by the runtime; read off the browser's own picture.
  { name: "the box's title bar", region: [570, 146, 50, 12], rgb: [0, 84, 164] },
  { name: "the box's face", region: [560, 250, 50, 20], rgb: [246, 242, 246] },
  { name: 'its OK button', region: [276, 306, 10, 12], rgb: [230, 226, 230] },
];
const kTitle = [
  { name: 'the moon', region: [532, 74, 8, 8], rgb: [255, 247, 198] },
  { name: 'the sky under the buttons', region: [300, 305, 40, 4], rgb: [41, 42, 90] },
  { name: 'the dark hill', region: [30, 430, 60, 15], rgb: [16, 48, 33] },
];
const kDimmedDusk = [
  { name: 'the dimmed moon of the dusk', region: [489, 100, 20, 20], rgb: [198, 186, 148] },
  { name: 'the dimmed sky', region: [225, 290, 10, 6], rgb: [123, 109, 132] },
  { name: 'the hill', region: [30, 430, 60, 15], rgb: [33, 81, 49] },
];
const kSpeechWindowLines = [30, 370, 270, 38];
const kDusk = [
  { name: 'the moon', region: [489, 100, 20, 20], rgb: [255, 247, 198] },
  { name: 'the speech window over the hill', region: [30, 430, 60, 15], rgb: [16, 52, 24] },
];
const kAoki = { name: "青木's body", region: [275, 285, 40, 50], rgb: [222, 77, 74] };
const kAokisOpenEyes = { name: "青木's open eye", region: [302, 221, 5, 3], rgb: [57, 40, 33] };
const kThirdOption = { name: 'the third option, not highlighted', region: [400, 197, 40, 8], rgb: [57, 54, 74] };
const kDemoSteps = {
  'the start-up box': kStartUpBox,
  "the demo's title": kTitle,
  'the highlight under the mouse on "はじめから"': [
    // The pseudo-cursor now covers the sky under the buttons.
    ...kTitle.filter((row) => row.name !== 'the sky under the buttons'),
    { name: "the highlight's yellow frame", region: [210, 255, 220, 50], ink: [255, 219, 74], share: 0.05 },
  ],
  'chapter 1 after "はじめから"': [
    ...kDimmedDusk,
    { name: 'the yellow chapter title', region: [10, 10, 340, 36], ink: [255, 255, 0], share: 0.1 },
  ],
  'the first narration': [
    ...kDimmedDusk,
    { name: 'the white narration', region: [10, 10, 340, 36], ink: [247, 247, 247], share: 0.07 },
  ],
  'the speech of chapter 1': [
    ...kDusk,
    kAoki,
    kAokisOpenEyes,
    { name: "青木's lines in the name's colour", region: kSpeechWindowLines, ink: [132, 130, 255], share: 0.04 },
  ],
  'the narration in the speech window': [
    ...kDusk,
    kAokisOpenEyes,
    { name: 'the white narration', region: kSpeechWindowLines, ink: [247, 247, 247], share: 0.05 },
  ],
  'the lines in two sizes': [
    ...kDusk,
    kAoki,
    { name: 'the small red "（たぶん）"', region: [383, 395, 42, 13], ink: [255, 0, 0], share: 0.04 },
  ],
  'the variable display': [
    ...kDusk,
    { name: 'the variable display at the top right', region: [560, 56, 50, 6], rgb: [24, 30, 57] },
  ],
  'the timed choice': [
    ...kDusk,
    { name: 'the second option, not highlighted', region: [410, 178, 30, 8], rgb: [53, 50, 74] },
    kThirdOption,
  ],
  'its second option under the mouse': [
    ...kDusk,
    { name: 'the red bar of the second option', region: [400, 176, 40, 12], rgb: [255, 0, 0] },
    kThirdOption,
  ],
  'the second option picked': [
    ...kDusk,
    { name: "青木's face where the choice was", region: [285, 213, 8, 8], rgb: [247, 203, 165] },
    { name: "青木's answer to it", region: [30, 370, 320, 38], ink: [132, 130, 255], share: 0.04 },
  ],
  'the right-click menu': [
    { name: 'the menu over the face', region: [285, 213, 8, 8], rgb: [123, 101, 82] },
    kAoki,
  ],
  'the menu says it saves': [
    { name: 'the dimmed body', region: [275, 285, 40, 50], rgb: [173, 60, 57] },
    { name: 'the dimmed moon', region: [489, 100, 20, 20], rgb: [198, 186, 148] },
    { name: 'the dimmed speech window', region: [30, 430, 60, 15], rgb: [16, 40, 24] },
    { name: 'the green notice', region: [10, 10, 165, 18], ink: [100, 255, 100], share: 0.08 },
  ],
  'saved, the story goes on': [
    ...kDusk,
    kAoki,
    { name: "the answer's second line gone", region: [40, 392, 200, 14], rgb: [16, 52, 24] },
  ],
  'the title again after a reload': kTitle,
  'on from the save': [
    ...kDusk,
    { name: 'the variable display at the top left', region: [24, 66, 60, 6], rgb: [24, 32, 57] },
    { name: 'the sky where 青木 stood', region: [300, 320, 20, 4], rgb: [181, 154, 181] },
  ],
  'the typed lines end in "あ、一番星！"': [
    ...kDusk,
    { name: 'the yellow "「あ、一番星！」"', region: [30, 410, 110, 18], ink: [255, 255, 132], share: 0.08 },
    { name: 'the click mark', region: [548, 390, 46, 58], ink: [255, 219, 74], share: 0.12 },
  ],
  'the saved choice leads to the second star': [
    ...kDusk,
    // Only the line of the branch for the second option reaches this far.
    { name: "青木's long line about the second star", region: [260, 372, 150, 14], ink: [132, 130, 255], share: 0.03 },
  ],
};
// The browser scales the picture and may convert its colours once more.
const kDemoTolerance = 6;
// How near a pixel of text must be to the text's colour.
const kInkTolerance = 40;
const kDemoRegions = Object.entries(kDemoSteps).flatMap(([step, rows]) =>
  rows.map((row) => ({ step, tolerance: row.ink ? kInkTolerance : kDemoTolerance, ...row })),
);

module.exports = { kDemoRegions, kStandInRegions };
