// The page's size budget: the program and its scripts (every .wasm and .js
// file the page loads, the service worker included) stay within 150 KB
// (150 000 bytes) gzipped, at gzip's default level, as a server sends them.
// Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';

const budgetBytes = 150_000;

test('the wasm and the scripts stay within 150 KB gzipped', (t) => {
  const folder = process.env.PILEDROP_WEB_DIR;
  const names = readdirSync(folder).filter((name) => /\.(wasm|js)$/.test(name)).sort();
  assert.ok(names.includes('piledrop.wasm') && names.includes('piledrop.js') && names.includes('sw.js'), names.join());
  let total = 0;
  for (const name of names) {
    const raw = readFileSync(join(folder, name));
    const packed = gzipSync(raw).length;
    total += packed;
    t.diagnostic(`${name}: ${raw.length} bytes, ${packed} gzipped`);
  }
  t.diagnostic(`together: ${total} bytes gzipped of ${budgetBytes}`);
  assert.ok(total <= budgetBytes, `${total} bytes gzipped, over the budget of ${budgetBytes}`);
});
