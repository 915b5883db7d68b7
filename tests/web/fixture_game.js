// A small game folder for the stand-in: a start scenario, a 2x2 picture of
// four colours (stretched, each fills a quarter of the canvas) and a subfolder.
'use strict';

const fs = require('fs');
const path = require('path');

// Rows top to bottom, as the picture shows them.
const kQuarters = [
  [[255, 0, 0], [0, 0, 255]],
  [[0, 128, 0], [255, 255, 255]],
];

// A 24-bit BMP; its rows are stored bottom up, each padded to 4 bytes.
function bmp(rows) {
  const width = rows[0].length;
  const height = rows.length;
  const stride = Math.ceil((width * 3) / 4) * 4;
  const file = Buffer.alloc(54 + stride * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  rows.forEach((row, y) =>
    row.forEach(([r, g, b], x) => {
      const at = 54 + (height - 1 - y) * stride + x * 3;
      file[at] = b;
      file[at + 1] = g;
      file[at + 2] = r;
    }),
  );
  return file;
}

// Writes the game into parent/NAME and returns its folder.
function writeFixtureGame(parent, name) {
  const folder = path.join(parent, name);
  fs.mkdirSync(path.join(folder, 'notes'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'start.txt'), '＃終了\r\n');
  fs.writeFileSync(path.join(folder, 'picture.bmp'), bmp(kQuarters));
  fs.writeFileSync(path.join(folder, 'notes', 'read me.txt'), 'a file in a subfolder\n');
  return folder;
}

module.exports = { writeFixtureGame };
