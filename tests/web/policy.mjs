// The page's Content-Security-Policy (web/index.html): everything from the page's own origin only, the
// WebAssembly engine allowed to compile, no plugin, and each inline script and style allowed by the hash
// of exactly its text, so an edit to one without a new hash fails here rather than in a browser.
// Usage: node tests/web/policy.mjs web/index.html
import crypto from 'node:crypto';
import fs from 'node:fs';

const page = fs.readFileSync(process.argv[2], 'utf8');
const failures = [];
const expect = (ok, what) => { if (!ok) failures.push(what); };

const meta = page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
if (!meta) {
  console.log('FAIL: the page has no Content-Security-Policy');
  process.exit(1);
}
const policy = new Map(meta[1].split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map((m) => hash(m[1]));

expect(page.indexOf(meta[0]) < page.search(/<(script|style|link)\b/), 'the policy comes before what it governs');
expect(JSON.stringify(policy.get('default-src')) === '["\'self\'"]', "default-src is 'self' alone");
expect(JSON.stringify(policy.get('object-src')) === '["\'none\'"]', "object-src is 'none'");
for (const [directive, tag] of [['script-src', 'script'], ['style-src', 'style']]) {
  const allowed = policy.get(directive) || [];
  const hashes = allowed.filter((s) => s.startsWith("'sha256-"));
  const wanted = inline(tag);
  expect(JSON.stringify([...hashes].sort()) === JSON.stringify([...wanted].sort()),
    `${directive} allows the hashes of the page's inline ${tag}s, no more: it has ${hashes.join(' ')}, ` +
    `the page needs ${wanted.join(' ')}`);
  const others = allowed.filter((s) => !hashes.includes(s) && s !== "'self'" && s !== "'wasm-unsafe-eval'");
  expect(others.length === 0, `${directive} allows nothing but the page's origin: ${others.join(' ')}`);
}
expect(!/\son[a-z]+="/i.test(page), 'no inline event handler, which the policy would refuse');
for (const [k, v] of policy) {
  expect(!v.some((s) => /^(https?:|\*|data:|blob:|'unsafe-)/.test(s)), `${k} names no other origin or unsafe source`);
}

for (const f of failures) console.log('FAIL: ' + f);
if (failures.length) process.exit(1);
console.log('the page\'s policy: its own origin only, the inline script and style by their hashes');
