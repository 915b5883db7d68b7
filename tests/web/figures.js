// The browser figures of the demo: the processor time Chromium's processes
// take over a while (from /proc), and the sizes of what the page loads.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const kClockTicks = Number(childProcess.execSync('getconf CLK_TCK', { encoding: 'utf8' }).trim());

// Every process under `rootPid` (itself included) with its kind (the
// --type Chromium gave it, "browser" for the first) and its processor time so
// far in clock ticks, threads included.
function processTimes(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // The command name, in parentheses, may hold spaces: fields follow its end.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const under = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)) if (at === rootPid) return true;
    return false;
  };
  const found = [];
  for (const [pid, time] of ticks) {
    if (!under(pid)) continue;
    let kind = 'browser';
    if (pid !== rootPid) {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      kind = (/--type=([\w-]+)/.exec(command) || [null, 'other'])[1];
    }
    found.push({ pid, kind, ticks: time });
  }
  return found;
}

// The share of one processor each kind of process took over `ms`, in percent.
async function processorShares(rootPid, ms) {
  const before = new Map(processTimes(rootPid).map((entry) => [entry.pid, entry.ticks]));
  await new Promise((resolve) => setTimeout(resolve, ms));
  const shares = {};
  for (const { pid, kind, ticks } of processTimes(rootPid)) {
    const used = ticks - (before.get(pid) || 0);
    shares[kind] = (shares[kind] || 0) + (100 * used) / kClockTicks / (ms / 1000);
  }
  for (const kind of Object.keys(shares)) shares[kind] = Math.round(shares[kind] * 10) / 10;
  return shares;
}

// Each file the page loads from the runtime's folder: its bytes as built and
// as served to a browser that takes brotli (the staged FILE.br), when there is one.
function loadedSizes(site, names) {
  const sizes = {};
  for (const name of names) {
    const file = path.join(site, name);
    sizes[name] = { raw: fs.statSync(file).size };
    if (fs.existsSync(`${file}.br`)) sizes[name].brotli = fs.statSync(`${file}.br`).size;
  }
  return sizes;
}

module.exports = { loadedSizes, processorShares };
