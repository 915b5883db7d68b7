#!/usr/bin/env node
// Serves a folder to the browser on the loopback address only, with the
// cross-origin isolation headers the runtime's threads need:
//   node tools/web/serve.js DIR [--port N]      (default port 8080; 0 picks a free one)
// A FILE.br beside FILE is sent when the browser accepts brotli, and unpacked
// here for one that does not. The first line on standard output names the
// address; SIGTERM and SIGINT stop the server.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const kHost = '127.0.0.1';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.bmp': 'image/bmp',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.sf2': 'application/octet-stream',
};

// Threads use SharedArrayBuffer, which the browser gives only to an isolated page.
const kIsolationHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

function contentType(file) {
  return kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names inside root, or null when it would leave root.
function fileForRequest(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.join(root, path.normalize(decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

function acceptsBrotli(request) {
  return /\bbr\b/.test(request.headers['accept-encoding'] || '');
}

function send(response, status, headers, body, isHead) {
  response.writeHead(status, { ...kIsolationHeaders, 'Cache-Control': 'no-cache', ...headers });
  if (isHead) response.end();
  else if (typeof body.pipe === 'function') body.pipe(response);
  else response.end(body);
}

function handle(root, request, response) {
  const isHead = request.method === 'HEAD';
  if (request.method !== 'GET' && !isHead) {
    send(response, 405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }, 'method not allowed\n', isHead);
    return;
  }
  let file = fileForRequest(root, request.url);
  if (file === null) {
    send(response, 403, { 'Content-Type': 'text/plain' }, 'forbidden\n', isHead);
    return;
  }
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  const type = { 'Content-Type': contentType(file), Vary: 'Accept-Encoding' };
  const packed = file + '.br';
  if (isFile(packed) && acceptsBrotli(request)) {
    const headers = { ...type, 'Content-Encoding': 'br', 'Content-Length': fs.statSync(packed).size };
    send(response, 200, headers, fs.createReadStream(packed), isHead);
  } else if (isFile(file)) {
    send(response, 200, { ...type, 'Content-Length': fs.statSync(file).size }, fs.createReadStream(file), isHead);
  } else if (isFile(packed)) {
    send(response, 200, type, fs.createReadStream(packed).pipe(zlib.createBrotliDecompress()), isHead);
  } else {
    send(response, 404, { 'Content-Type': 'text/plain' }, 'not found\n', isHead);
  }
}

function parseArguments(args) {
  let folder = null;
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') {
      port = Number(args[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) return { error: `bad port "${args[i]}"` };
    } else if (folder === null) {
      folder = args[i];
    } else {
      return { error: `unexpected argument "${args[i]}"` };
    }
  }
  if (folder === null) return { error: 'no folder given' };
  return { folder: path.resolve(folder), port };
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  if (options.error) {
    process.stderr.write(`serve.js: ${options.error}\nusage: serve.js DIR [--port N]\n`);
    process.exit(2);
  }
  if (!fs.existsSync(options.folder) || !fs.statSync(options.folder).isDirectory()) {
    process.stderr.write(`serve.js: ${options.folder} is not a folder\n`);
    process.exit(2);
  }
  const server = http.createServer((request, response) => handle(options.folder, request, response));
  server.on('error', (error) => {
    process.stderr.write(`serve.js: ${error.message}\n`);
    process.exit(1);
  });
  server.listen(options.port, kHost, () => {
    process.stdout.write(`serving ${options.folder} at http://${kHost}:${server.address().port}/\n`);
  });
  const stop = () => {
    server.close(() => process.exit(0));
    // A browser keeps its connections open; they must not hold the stop.
    server.closeAllConnections();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main();
