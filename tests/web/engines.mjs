// One small adapter per browser engine, each over Debian's own browser, nothing downloaded: Chromium and
// Firefox ESR through puppeteer-core (the DevTools protocol and WebDriver BiDi), WebKitGTK's MiniBrowser
// through its W3C WebDriver server under a virtual X display. Each opens one page of the given size in CSS
// pixels ({ width, height }, at two device pixels a CSS pixel unless `deviceScaleFactor` says otherwise,
// where the engine can) and offers the same few verbs:
//   goto(url), reload(), evaluate(fn, arg)  (fn runs in the page; a promise it returns is awaited),
//   screenshot() -> PNG bytes, pointer(kind, points)  (kind 'mouse' or 'touch'; pressed at the first point,
//   moved through the others, lifted at the last; points in CSS pixels), key(name), close().
// `touches` says whether the engine's driver makes real touches; where it does not, the scenario uses the mouse.
// The puppeteer adapters also give their `page`, for what only the DevTools protocol measures.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const which = (name) => execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
const stepMs = 16;  // between two moves of a drag: one frame

async function puppeteerEngine(browser, executablePath, viewport) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kidsaw-${browser}-`));
  // Chromium: sound waits for the page's first tap, as on a tablet (headless it would play at once).
  const args = browser === 'chrome'
    ? ['--disable-gpu', '--no-first-run', '--disable-sync', '--disable-component-update',
      '--autoplay-policy=document-user-activation-required']
    : [];
  // Chromium's sandbox cannot run as root; anyone else keeps it.
  if (browser === 'chrome' && process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const b = await puppeteer.launch({ browser, executablePath, headless: true, args, userDataDir: profile,
    // Firefox: no first-run pages, no updates, no telemetry (nothing fetched from outside by the browser
    // itself), touch events, and a stand-in sound output: without a sound card its sound never starts.
    extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false, 'app.update.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
      'dom.w3c_touch_events.enabled': 1, 'media.cubeb.force_mock_context': true } });
  const page = (await b.pages())[0] || await b.newPage();
  await page.setViewport({ deviceScaleFactor: 2, ...viewport, hasTouch: true });
  const [mouse, finger] = [page.mouse, page.touchscreen];
  // The client's own evaluate counts as a user's gesture in the page, which would allow sound before any
  // tap: the script goes to the page straight over the protocol, as no gesture, its answer as JSON text.
  const cdp = browser === 'chrome' ? await page.createCDPSession() : null;
  const run = async (expression) => {
    if (cdp) {
      const r = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
      return r.result.value;
    }
    const r = await page.mainFrame().browsingContext.defaultRealm.evaluate(expression, true,
      { resultOwnership: 'none', userActivation: false });
    if (r.type === 'exception') throw new Error(r.exceptionDetails.text);
    return r.result.value;
  };
  return {
    touches: true,
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: async (fn, arg) => JSON.parse(await run(
      `Promise.resolve((${fn})(${JSON.stringify(arg) ?? ''})).then((v) => JSON.stringify(v === undefined ? null : v))`)),
    screenshot: async () => Buffer.from(await page.screenshot()),
    pointer: async (kind, points) => {
      const [[x0, y0], ...rest] = points;
      if (kind === 'touch') {
        await finger.touchStart(x0, y0);
        for (const [x, y] of rest) {
          await finger.touchMove(x, y);
          await pause(stepMs);
        }
        await finger.touchEnd();
      } else {
        await mouse.move(x0, y0);
        await mouse.down();
        for (const [x, y] of rest) {
          await mouse.move(x, y);
          await pause(stepMs);
        }
        await mouse.up();
      }
    },
    key: (name) => page.keyboard.press(name),
    // Firefox can take many seconds to close over WebDriver BiDi: given a moment, then ended.
    close: async () => {
      await Promise.race([b.close(), pause(2000)]).catch(() => {});
      b.process()?.kill('SIGKILL');
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A virtual X display of its own for the engines that need one; resolves to its name (":N").
function virtualDisplay() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((ok, fail) => {
    x.stdio[3].once('data', (d) => ok({ name: ':' + String(d).trim(), stop: () => x.kill() }));
    x.once('exit', () => fail(new Error('Xvfb did not start')));
  });
}

async function webkitEngine(viewport) {
  const display = await virtualDisplay();
  // A port free a moment ago, for the driver to listen on.
  const port = await new Promise((ok) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port: free } = probe.address();
      probe.close(() => ok(free));
    });
  });
  const driver = spawn(which('WebKitWebDriver'), [`--port=${port}`], { stdio: 'ignore',
    env: { ...process.env, DISPLAY: display.name } });
  const call = async (method, route, body) => {
    const r = await fetch(`http://127.0.0.1:${port}${route}`, { method,
      headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body) });
    const answer = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${route}: ${answer.value.message || answer.value.error}`);
    return answer.value;
  };
  let session = null;
  for (let tries = 0; !session; ++tries) {
    session = await call('POST', '/session', { capabilities: { alwaysMatch: { browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        args: ['--automation'] } } } }).catch((e) => {
      if (tries > 50) throw e;  // the driver is given 5 s to listen
      return pause(100).then(() => null);
    });
  }
  const s = `/session/${session.sessionId}`;
  // The window is the page plus MiniBrowser's toolbar: grown until the page itself has the asked size.
  await call('POST', s + '/window/rect', { width: viewport.width, height: viewport.height });
  const inner = await call('POST', s + '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
  await call('POST', s + '/window/rect',
    { width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
  // WebKitGTK's driver takes touch actions but delivers them as the mouse: the mouse is all it has.
  const press = (points) => ({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
    { type: 'pointerMove', x: Math.round(points[0][0]), y: Math.round(points[0][1]) },
    { type: 'pointerDown', button: 0 },
    ...points.slice(1).map(([x, y]) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: stepMs })),
    { type: 'pointerUp', button: 0 }] });
  const keys = { Escape: '\uE00C' };
  return {
    touches: false,
    goto: (url) => call('POST', s + '/url', { url }),
    reload: () => call('POST', s + '/refresh', {}),
    evaluate: (fn, arg) => call('POST', s + '/execute/sync',
      { script: `return (${fn}).apply(null, arguments)`, args: arg === undefined ? [] : [arg] }),
    screenshot: async () => Buffer.from(await call('GET', s + '/screenshot'), 'base64'),
    pointer: (kind, points) => call('POST', s + '/actions', { actions: [press(points)] }),
    key: (name) => call('POST', s + '/actions', { actions: [{ type: 'key', id: 'keys',
      actions: [{ type: 'keyDown', value: keys[name] }, { type: 'keyUp', value: keys[name] }] }] }),
    close: async () => {
      await call('DELETE', s).catch(() => {});
      driver.kill();
      display.stop();
    },
  };
}

export const engines = {
  chromium: (viewport) => puppeteerEngine('chrome', which('chromium'), viewport),
  firefox: (viewport) => puppeteerEngine('firefox', which('firefox-esr'), viewport),
  webkit: webkitEngine,
};
