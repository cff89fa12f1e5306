// A low-end tablet's figures for the web build: Debian's Chromium through the DevTools protocol, its CPU
// slowed six times and a slow mobile network (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, for the
// page and its service worker alike), a fresh profile, a 1280 x 800 page at 1.5 device pixels a CSS pixel.
// It measures the time from opening the page to the main menu drawn and the bytes sent by then, the time
// from a tap on a picture to its board drawn, the frames while every piece of that picture is dragged onto
// its place by a finger (the work of each animation frame, median and 95th percentile, and the time between
// frames), and the tab's JavaScript heap and wasm memory once the picture is complete; and prints them as
// a table with the goals. A benchmark, not a test: it fails only when the page cannot be played.
// Usage: node bench/web-lowend.mjs [BUILD_WEB_DIR]   (bench/web-lowend.sh builds the page and runs it)
import path from 'node:path';
import { engines } from '../tests/web/engines.mjs';
import { context, pause, solve } from '../tests/web/play.mjs';
import { serve } from '../tests/web/server.mjs';

const root = path.resolve(process.argv[2] || 'build-web');
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const cpuSlowdown = 6;

// Runs in the page before its own scripts: the time the main menu is first drawn whole, and, while
// `kidsawBench.recording`, the work of each animation frame's callbacks (the game's main loop is one) and
// the time it started at.
const probe = () => {
  const bench = { menuAt: null, recording: false, work: [], starts: [] };
  window.kidsawBench = bench;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => raf((now) => {
    const begin = performance.now();
    fn(now);
    if (bench.recording) {
      bench.work.push(performance.now() - begin);
      bench.starts.push(now);
    }
  });
  const watch = () => {
    const bar = document.getElementById('loading');
    if (document.body && document.body.classList.contains('started') && bar && getComputedStyle(bar).display === 'none') {
      bench.menuAt = performance.now();
    } else {
      raf(watch);
    }
  };
  raf(watch);
};

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const ms = (x) => `${Math.round(x)} ms`;

const server = await serve(root, { record: false });
const e = await engines.chromium({ width: 1280, height: 800, deviceScaleFactor: 1.5 });
let failed = null;
const t = context('chromium', e, server, (ok, what) => { if (!ok && !failed) failed = what; });
try {
  // The slow network for the page and for every worker it starts (the service worker fetches too).
  const slow = async (session) => {
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', network);
  };
  e.page.browser().on('targetcreated', async (target) => {
    if (target.type() === 'service_worker') await slow(await target.createCDPSession()).catch(() => {});
  });
  const cdp = await e.page.createCDPSession();
  await slow(cdp);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  await e.page.evaluateOnNewDocument(probe);

  await e.goto(server.origin + '/index.html?seed=1');
  const menuAt = await t.waitFor(() => e.evaluate(() => kidsawBench.menuAt), 60000, 50);
  const menuBytes = server.bytes();
  t.check(menuAt !== null && (await t.waitScreen('main')) !== null, 'the main menu is shown');
  await t.measure();

  // To the first picture of the carousel's middle set.
  await t.tap(640, 470);
  t.check((await t.waitScreen('carousel', 30000)) !== null && (await t.ready(60000)), 'the carousel is shown');
  await pause(1000);
  await t.tap(640, 300);
  const chooser = await t.waitScreen('chooser', 30000);
  t.check(chooser !== null && (await t.ready(60000)), 'the chooser is shown');
  await pause(1000);
  const [set, name] = [chooser.state.currentSet, chooser.state.setPictures[0]];
  await e.evaluate(() => addEventListener('touchstart', (ev) => { kidsawBench.tapAt = ev.timeStamp; }, { capture: true, once: true }));
  await t.tap(179, 147);
  // The board is drawn once the loading bar is gone with the board's screen up.
  const boardAt = await t.waitFor(() => e.evaluate(() => {
    const s = JSON.parse(UTF8ToString(Module._kidsaw_state()));
    const bar = getComputedStyle(document.getElementById('loading')).display === 'none';
    return s.screen === 'board' && bar ? performance.now() : null;
  }), 60000, 20);
  const tapToBoard = boardAt - await e.evaluate(() => kidsawBench.tapAt);
  t.check(boardAt !== null, 'the board is shown');
  await pause(1000);

  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  await e.evaluate(() => { kidsawBench.recording = true; });
  const { pieces } = await solve(t, set, name, () => 'touch');
  await e.evaluate(() => { kidsawBench.recording = false; });
  const after = await metrics();
  // The main thread's share of the drag's time busy with tasks, and with scripts among them.
  const span = after.Timestamp - before.Timestamp;
  const busy = (key) => `${Math.round(100 * (after[key] - before[key]) / span)} %`;
  t.check((await t.waitScreen('completion', 30000)) !== null, 'the picture is completed');
  const { work, starts } = await e.evaluate(() => ({ work: kidsawBench.work, starts: kidsawBench.starts }));
  const between = starts.slice(1).map((s, i) => s - starts[i]);
  await pause(2000);
  const memory = await metrics();
  const wasm = await e.evaluate(() => HEAPU8.buffer.byteLength);
  const mb = (b) => `${(b / 1e6).toFixed(1)} MB`;

  if (failed) throw new Error(failed);
  console.log(`| what | figure | goal |
|---|---|---|
| opening the page to the main menu drawn (fresh profile, nothing cached) | ${(menuAt / 1000).toFixed(2)} s | 3 s |
| bytes sent by then (the service worker's first fetches counted too) | ${mb(menuBytes)} | |
| a tap on a picture to its board drawn | ${ms(tapToBoard)} | |
| the work of an animation frame while the ${pieces} pieces are dragged by a finger: median, 95th percentile (${work.length} frames) | ${work.length ? `${quantile(work, 0.5).toFixed(1)} ms, ${quantile(work, 0.95).toFixed(1)} ms` : '-'} | 16.7 ms at the 95th |
| the time between those frames, what the child sees: median, 95th percentile | ${between.length ? `${quantile(between, 0.5).toFixed(1)} ms, ${quantile(between, 0.95).toFixed(1)} ms` : '-'} | |
| the page's main thread during the drag: busy with tasks, with scripts among them | ${busy('TaskDuration')}, ${busy('ScriptDuration')} | |
| the tab's JavaScript heap (used) and wasm memory after the whole picture | ${mb(memory.JSHeapUsedSize)} + ${mb(wasm)} = ${mb(memory.JSHeapUsedSize + wasm)} | 150 MB |`);
} catch (err) {
  console.error(`web-lowend: ${err.message}`);
  process.exitCode = 1;
} finally {
  await e.close();
  server.close();
}
