// Playing the web build through an engine's adapter (engines.mjs), for the browser tests and the web
// benchmark: the game's state and queries as the page's test hooks give them, waits on them, taps at the
// game's logical points, and a picture solved piece by piece.
export const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// What a run shares: the engine's page `e`, the server, `check(ok, what)`, and helpers on the game's state.
// `t.size`, the page's size in CSS pixels, is measured once the page has loaded (`t.measure()`).
export function context(name, e, server, check) {
  const t = { e, server, name, check };
  t.state = () => e.evaluate(() => (window.Module && Module._kidsaw_state ? JSON.parse(UTF8ToString(Module._kidsaw_state())) : null));
  t.waitFor = async (fn, ms = 15000, every = 100) => {
    for (const end = Date.now() + ms; Date.now() < end; await pause(every)) {
      const v = await fn().catch(() => null);
      if (v) return v;
    }
    return null;
  };
  t.waitScreen = (screen, ms) => t.waitFor(async () => { const s = await t.state(); return s && s.screen === screen ? s : null; }, ms);
  // A screen is shown once every picture it asked for is drawn (the loading bar is gone).
  t.ready = (ms) => t.waitFor(() => e.evaluate(() => document.body.classList.contains('started') &&
    getComputedStyle(document.getElementById('loading')).display === 'none'), ms);
  t.measure = async () => { t.size = await e.evaluate(() => [innerWidth, innerHeight]); };
  t.query = (words) => e.evaluate((w) => {
    const n = lengthBytesUTF8(w) + 1, p = Module._malloc(n);
    stringToUTF8(w, p, n);
    const answer = JSON.parse(UTF8ToString(Module._kidsaw_query(p)));
    Module._free(p);
    return answer;
  }, words);
  // A logical point of the game's 1280 x 800 page, in the page's CSS pixels.
  t.at = (x, y) => [x * t.size[0] / 1280, y * t.size[1] / 800];
  t.click = (x, y) => e.pointer('mouse', [t.at(x, y)]);
  t.tap = (x, y) => e.pointer(e.touches ? 'touch' : 'mouse', [t.at(x, y)]);
  t.log = () => e.evaluate(() => JSON.parse(sessionStorage.getItem('kidsaw-test-log') || '[]'));
  return t;
}

// Drags every piece of picture `name` of `set`, on its board, onto its place, the topmost first, each by
// `kindOf(piece)` ('mouse' or 'touch') in ten moves a frame apart. Resolves to the number of pieces.
export async function solve(t, set, name, kindOf) {
  const layout = (await t.query(`layout ${set} ${name}`))[0];
  for (let id = layout.pocet; id >= 1; --id) {
    const from = layout.sourNeslozene[id - 1], to = layout.sourSlozene[id - 1];
    const [x0, y0] = [from.sX + 30, from.sY + 30];
    const [x1, y1] = [to.sX - 2 + 30, to.sY - 2 + 30];
    const points = [...Array(11).keys()].map((k) => t.at(x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10));
    await t.e.pointer(kindOf(id), points);
    await pause(50);
  }
  return layout.pocet;
}
