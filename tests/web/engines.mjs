// One small adapter per browser engine, each over Debian's own browser, nothing downloaded: Chromium and
// Firefox ESR through puppeteer-core (the DevTools protocol and WebDriver BiDi). Each opens one page of the given size in CSS
// pixels ({ width, height }, at two device pixels a CSS pixel unless `deviceScaleFactor` says otherwise,
// where the engine can) and offers the same few verbs:
//   goto(url), reload(), evaluate(fn, arg)  (fn runs in the page; a promise it returns is awaited),
//   screenshot() -> PNG bytes, pointer(kind, points)  (kind 'mouse' or 'touch'; pressed at the first point,
//   moved through the others, lifted at the last; points in CSS pixels), key(name), close().
// `touches` says whether the engine's driver makes real touches; where it does not, the scenario uses the mouse.
// The puppeteer adapters also give their `page`, for what only the DevTools protocol measures.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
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
    close: async () => {
      await b.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const engines = {
  chromium: (viewport) => puppeteerEngine('chrome', which('chromium'), viewport),
  firefox: (viewport) => puppeteerEngine('firefox', which('firefox-esr'), viewport),
};
