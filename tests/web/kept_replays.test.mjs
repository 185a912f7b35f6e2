// The recorded games kept in tests/replays (made in the simulator, the
// window and the page), opened in the page and watched as fast as it can
// (speed=max): each comes to its recorded end there, as in the simulator
// and the window. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { freshProfile, openBrowser, served, testLimitMs, waitFor } from './support.mjs';

const replays = join(dirname(fileURLToPath(import.meta.url)), '../replays');

// Opened in the page to watch, as fast as it can, until it ends: how it
// ended, and what the page said.
async function watchInThePage(page, file) {
  await page.goto(`${served.url}piledrop.html?speed=max`);
  await waitFor(page, 'the page', (x) => x.mode === 'graphics');
  await page.setInputFiles('#replay-open', file);
  await page.waitForURL(/\?watch=opened&speed=max$/);
  await page.waitForFunction(() => document.getElementById('screen').dataset.watched !== undefined, null,
    { timeout: 120_000 });
  return {
    kind: await page.evaluate(() => document.getElementById('screen').dataset.watched),
    said: await page.textContent('#status'),
  };
}

test('the recorded games kept with the tests play to their recorded ends in the page', { timeout: 4 * testLimitMs }, async () => {
  const b = await openBrowser(freshProfile());
  try {
    for (const name of readdirSync(replays).filter((f) => f.endsWith('.pdr')).sort()) {
      const watched = await watchInThePage(b.page, join(replays, name));
      assert.equal(watched.kind, '1', `${name}: ${watched.said}`);
      assert.match(watched.said, /The replay played to its end as recorded\./, name);
    }
  } finally {
    await b.context.close();
  }
  assert.deepEqual(b.faults, []);
});
