// Checks of tools/web/serve.js over real requests to 127.0.0.1.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const { expectEqual } = require('./check_list');

function get(port, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: '127.0.0.1', port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
  });
}

// Files the checks serve, written into `folder` before the server starts.
function writeServedFiles(folder) {
  fs.mkdirSync(path.join(folder, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'module.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(folder, 'packed.data'), 'plain data\n');
  fs.writeFileSync(path.join(folder, 'packed.data.br'), zlib.brotliCompressSync('plain data\n'));
  fs.writeFileSync(path.join(folder, 'only.js.br'), zlib.brotliCompressSync('const only = 1;\n'));
  fs.writeFileSync(path.join(folder, 'sub', 'index.html'), '<p>sub</p>\n');
  fs.writeFileSync(path.join(folder, 'games.json'), '{"games": []}\n');
  fs.writeFileSync(path.join(folder, '..', 'secret.txt'), 'not to be served\n');
}

const kCases = [
  { name: 'wasm type and isolation headers', path: '/module.wasm', status: 200, type: 'application/wasm', length: 8 },
  { name: 'json type', path: '/games.json', status: 200, type: 'application/json; charset=utf-8', body: '{"games": []}\n' },
  {
    name: 'brotli copy to a browser that accepts it',
    path: '/packed.data',
    accept: 'gzip, deflate, br',
    status: 200,
    type: 'application/octet-stream',
    encoding: 'br',
    unpacked: 'plain data\n',
  },
  { name: 'plain file to one that does not', path: '/packed.data', accept: 'gzip', status: 200, body: 'plain data\n' },
  { name: 'only a brotli copy, unpacked', path: '/only.js', status: 200, type: 'text/javascript; charset=utf-8', body: 'const only = 1;\n' },
  { name: 'a folder serves its index.html', path: '/sub/', status: 200, type: 'text/html; charset=utf-8', body: '<p>sub</p>\n' },
  { name: 'missing file', path: '/nothing.js', status: 404 },
  { name: 'no way out of the folder', path: '/%2e%2e/secret.txt', status: 404 },
];

async function runServerChecks(checks, port) {
  for (const c of kCases) {
    await checks.run(`server: ${c.name}`, async () => {
      const response = await get(port, c.path, c.accept ? { 'Accept-Encoding': c.accept } : {});
      expectEqual(response.status, c.status, 'status');
      expectEqual(response.headers['cross-origin-opener-policy'], 'same-origin', 'opener policy');
      expectEqual(response.headers['cross-origin-embedder-policy'], 'require-corp', 'embedder policy');
      if (c.type) expectEqual(response.headers['content-type'], c.type, 'content type');
      if (c.length) expectEqual(response.body.length, c.length, 'length');
      expectEqual(response.headers['content-encoding'], c.encoding, 'content encoding');
      if (c.body) expectEqual(response.body.toString(), c.body, 'body');
      if (c.unpacked) expectEqual(zlib.brotliDecompressSync(response.body).toString(), c.unpacked, 'unpacked body');
    });
  }
}

module.exports = { runServerChecks, writeServedFiles };
