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

// The set of the family's own pictures, whose pieces are a photo seen through the generated masks.
export const ownSet = 12;

// Drags every piece of picture `name` of `set`, on its board, onto its place, the lowest first, each by
// `kindOf(piece)` ('mouse' or 'touch') in ten moves a frame apart. Pieces answer to their shape: each is
// taken at a point where its own picture is opaque and no piece above it is, preferably inside the box of
// a piece above it (where the page's pictures gave no masks, that box would take the pointer and the
// picture would not be finished). An own picture's piece has its mask's shape (the photo fills the
// board's frame under every mask). Resolves to { pieces, throughBoxes }: the number of pieces and how many
// were taken inside a higher piece's box, or null when a piece has no point of its own.
export async function solve(t, set, name, kindOf) {
  const layout = (await t.query(`layout ${set} ${name}`))[0];
  const stem = (await t.query(`pictures ${set}`)).find((r) => r.nazev === name).syntax;
  const files = layout.sourNeslozene.map((_, i) => (set === ownSet ? `ownMask${layout.pocet}_${i + 1}.png`
    : `${stem}_${String(i + 1).padStart(2, '0')}.png`));
  const grabs = await t.e.evaluate(async ({ files, from }) => {
    const pictures = await Promise.all(files.map((f) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => {
        const c = document.createElement('canvas');
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        ok({ w: c.width, h: c.height, a: g.getImageData(0, 0, c.width, c.height).data });
      };
      img.onerror = bad;
      img.src = 'assets/' + f;
    })));
    const inBox = (k, x, y) => x >= from[k].sX && x < from[k].sX + pictures[k].w && y >= from[k].sY &&
      y < from[k].sY + pictures[k].h;
    const opaque = (k, x, y) => {
      const p = pictures[k], u = Math.floor(x - from[k].sX), v = Math.floor(y - from[k].sY);
      return u >= 0 && v >= 0 && u < p.w && v < p.h && p.a[4 * (v * p.w + u) + 3] >= 128;
    };
    // Within 2 units all round, so the page's rounding of the pointer cannot move it off.
    const around = (test) => [-2, 0, 2].every((dy) => [-2, 0, 2].every((dx) => test(dx, dy)));
    return pictures.map((p, k) => {
      let best = null;
      for (let v = 3; v < p.h - 3 && !(best && best.covered); v += 3) {
        for (let u = 3; u < p.w - 3; u += 3) {
          const x = from[k].sX + u + 0.5, y = from[k].sY + v + 0.5;
          if (x >= 1178 && y < 102) continue;  // the back button
          if (!around((dx, dy) => opaque(k, x + dx, y + dy))) continue;
          let clear = true, covered = false;
          for (let j = k + 1; j < pictures.length && clear; j++) {
            clear = around((dx, dy) => !opaque(j, x + dx, y + dy));
            covered ||= inBox(j, x, y);
          }
          if (clear && (!best || covered)) best = { x, y, covered };
          if (best && best.covered) break;
        }
      }
      return best;
    });
  }, { files, from: layout.sourNeslozene });
  if (!grabs.every((g) => g)) return null;
  for (let id = 1; id <= layout.pocet; ++id) {
    const from = layout.sourNeslozene[id - 1], to = layout.sourSlozene[id - 1];
    const [x0, y0] = [grabs[id - 1].x, grabs[id - 1].y];
    const [x1, y1] = [x0 + to.sX - 2 - from.sX, y0 + to.sY - 2 - from.sY];
    const points = [...Array(11).keys()].map((k) => t.at(x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10));
    await t.e.pointer(kindOf(id), points);
    await pause(50);
  }
  return { pieces: layout.pocet, throughBoxes: grabs.filter((g) => g.covered).length };
}
