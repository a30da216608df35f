// The page's speed in headless Chromium, as ratios of times measured in the
// same run: the table of a 64 MiB file (read with File.stream() and fed to
// the WebAssembly core) against reading the same File alone, at the default
// 10 periods and at 100; what the key search adds to it (the page's default),
// a cost bounded whatever the length of the text; then the memory of the page
// while it analyses a 100 MiB file at 100 periods with the key.
//
//   node bench/web/speed.mjs [--page build-web/page] [--runs 5]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import puppeteer from '../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { serve } from '../../tests/web/server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const arg = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const pageDir = path.resolve(arg('page', path.join(root, 'build-web/page')));
const runs = Number(arg('runs', '5'));

// A ciphertext-like file: capitals with spaces and line breaks.
function makeFile(file, size) {
  const block = Buffer.alloc(1 << 20);
  let x = 12345;
  for (let i = 0; i < block.length; ++i) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    const r = (x >>> 16) % 32;
    block[i] = r < 26 ? 65 + r : r < 30 ? 32 : 10;
  }
  const fd = fs.openSync(file, 'w');
  for (let done = 0; done < size; done += block.length) fs.writeSync(fd, block, 0, Math.min(block.length, size - done));
  fs.closeSync(fd);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const best = (xs) => Math.min(...xs);

// The resident memory of Chromium's renderer processes (the page and its
// workers), now and at its peak, from /proc.
function parentOf(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
}

function descends(pid, ancestor) {
  for (let p = Number(pid); p > 1; p = parentOf(p)) {
    if (p === ancestor) return true;
  }
  return false;
}

// Only the renderers of the browser whose process is `browserPid`.
function renderers(browserPid) {
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (cmd.includes('--type=renderer') && descends(pid, browserPid)) {
        const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
        const kb = (field) => Number((status.match(new RegExp(field + ':\\s+(\\d+)')) || [0, 0])[1]);
        found.push({ pid, rss: kb('VmRSS') / 1024, peak: kb('VmHWM') / 1024 });
      }
    } catch { /* gone */ }
  }
  return found;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'coincidence-web-bench-'));
const file64 = path.join(work, 'text-64m.txt');
const file100 = path.join(work, 'text-100m.txt');
makeFile(file64, 64 << 20);
makeFile(file100, 100 << 20);

const server = await serve({ '/page/': pageDir, '/bench/': here });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.goto(server.base + '/bench/bench.html');
  await page.evaluate(() => window.ready);
  const input = await page.$('#file');
  await input.uploadFile(file64);

  // One of each first: the page cache warm, the module's code compiled.
  await page.evaluate(() => window.readOnly());
  for (const periods of [10, 100]) {
    for (const key of [false, true]) await page.evaluate((p, k) => window.analyse(p, k), periods, key);
  }
  const read = [];
  const table = { 10: [], 100: [] };
  const keyed = { 10: [], 100: [] };
  const busy = { 10: [], 100: [] };
  for (let i = 0; i < runs; ++i) {
    read.push(await page.evaluate(() => window.readOnly()));
    for (const periods of [10, 100]) {
      const r = await page.evaluate((p) => window.analyse(p, false), periods);
      table[periods].push(r.seconds);
      busy[periods].push(r.counting);
      keyed[periods].push((await page.evaluate((p) => window.analyse(p, true), periods)).seconds);
    }
  }
  const line = (periods, target) => {
    const xs = table[periods];
    console.log(`64 MiB, ${periods} periods: the table ${median(xs).toFixed(4)} s, reading alone ${median(read).toFixed(4)} s`
      + ` (medians of ${runs}); the worker counting ${median(busy[periods]).toFixed(4)} s of it`);
    console.log(`    ratio ${(median(xs) / median(read)).toFixed(3)} of medians, ${(best(xs) / best(read)).toFixed(3)} of best runs;`
      + ` target: at most ${target}`);
    console.log(`    with the key: ${median(keyed[periods]).toFixed(4)} s; the key search adds`
      + ` ${(median(keyed[periods]) - median(xs)).toFixed(4)} s (medians), whatever the length`);
  };
  line(10, 1.5);
  line(100, 4);

  const single = path.join(path.dirname(pageDir), 'coincidence.html');
  if (fs.existsSync(single)) {
    console.log(`the single-file page: ${(fs.statSync(single).size / 1024).toFixed(0)} KiB (${path.relative(root, single)})`);
  }
  await page.close();
} finally {
  await browser.close();
}

// Memory: a browser of its own, so that the renderer's peak is this page's;
// its resident set sampled while a 100 MiB file is analysed at 100 periods.
const fresh = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
});
try {
  const page = await fresh.newPage();
  await page.goto(server.base + '/bench/bench.html');
  await page.evaluate(() => window.ready);
  const own = fresh.process().pid;
  const before = renderers(own);
  const startRss = before.reduce((sum, r) => sum + r.rss, 0);
  let highest = startRss;
  const sampler = setInterval(() => {
    highest = Math.max(highest, renderers(own).reduce((sum, r) => sum + r.rss, 0));
  }, 20);
  await (await page.$('#file')).uploadFile(file100);
  await page.evaluate(() => window.readOnly());
  const readingHighest = highest;
  const result = await page.evaluate(() => window.analyse(100));
  clearInterval(sampler);
  const peak = renderers(own).reduce((sum, r) => sum + r.peak, 0);
  console.log(`100 MiB at 100 periods: ${result.seconds.toFixed(3)} s; the first worker's WebAssembly memory ${(result.memory / 1048576).toFixed(1)} MiB;`
    + ` the renderers' resident set ${startRss.toFixed(1)} MiB before the file, at most ${readingHighest.toFixed(1)} MiB`
    + ` while it was read alone, at most ${highest.toFixed(1)} MiB while it was analysed (peak ${peak.toFixed(1)} MiB)`);
} finally {
  await fresh.close();
  await server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
