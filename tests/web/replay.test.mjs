// Recorded games on the page: a game played is kept as the last one, offered
// as a download, and plays back in the simulator as recorded; a replay the
// simulator recorded, opened in the page, plays to its recorded end there,
// leaving the page's own scores alone. Run through run-browser-test.mjs;
// needs the simulator (PILEDROP_SIM, PILEDROP_DATA_DIR), else skipped.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  freshProfile, inProgram, menuBlue, openBrowser, readScreen, served, startGame, testLimitMs, waitFor,
} from './support.mjs';

const sim = process.env.PILEDROP_SIM;
const data = process.env.PILEDROP_DATA_DIR;
const skip = !sim || !data ? 'the simulator is not named (PILEDROP_SIM, PILEDROP_DATA_DIR)' : false;

function scratch() {
  const dir = mkdtempSync(join(tmpdir(), 'piledrop-replay-'));
  return { dir, done: () => rmSync(dir, { recursive: true, force: true }) };
}

// The simulator's playback of a replay: its exit status and its report.
function playBack(file, dir) {
  const r = spawnSync(sim, ['--replay', file, '--dir', dir, '--data', data], { encoding: 'utf8' });
  return { status: r.status, out: r.stdout + r.stderr };
}

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('recorded games on the page', { concurrency: true }, () => {
  test('a game played on the page is kept, downloaded, and plays back in the simulator', { skip, timeout: testLimitMs }, async () => {
    const s = scratch();
    const b = await openBrowser(freshProfile(), { acceptDownloads: true });
    try {
      const page = b.page;
      await startGame(page);
      // Hard drops in the middle pile the blocks up to the top: game over.
      const over = (x) => x.corner === menuBlue || x.lit < 0.01;
      for (let drop = 0; drop < 40 && !over(await readScreen(page)); ++drop) {
        await page.keyboard.press('Space');
        await page.waitForTimeout(400);
      }
      const deadline = Date.now() + 20_000;
      while (!(await inProgram(page, () => FS.analyzePath('/replays/last').exists))) {
        assert.ok(Date.now() < deadline, 'the game played was not kept as the last one');
        await page.waitForTimeout(100);
      }
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#replay-download')]);
      assert.equal(download.suggestedFilename(), 'piledrop-last.pdr');
      const file = join(s.dir, 'last.pdr');
      await download.saveAs(file);
      execFileSync('mkdir', ['-p', join(s.dir, 'run')]);
      const r = playBack(file, join(s.dir, 'run'));
      assert.equal(r.status, 0, r.out);
      assert.match(r.out, /^recorded on: page, PILEDROP v1\.0, replay format 1$/m);
      assert.match(r.out, /^games: 1$/m);
      assert.match(r.out, /^result: as recorded to the end of game 1, where the recording stops$/m);
    } finally {
      await b.context.close();
      s.done();
    }
    assert.deepEqual(b.faults, []);
  });

  test('a replay the simulator recorded plays in the page to its recorded end', { skip, timeout: testLimitMs }, async () => {
    const s = scratch();
    execFileSync('mkdir', ['-p', join(s.dir, 'run')]);
    // A game, a key set changed with K, and EXIT TO DOS with Y: it saves the settings.
    writeFileSync(join(s.dir, 'game.script'), 'wait 400\nkey Enter\nwait 100\nkey Enter\nwait 200\nkey Space\nwait 70\n' +
      'key Space\nwait 70\nkey K\nwait 70\nkey Esc\nwait 100\nkey Down x4\nwait 20\nkey Enter\nwait 20\nkey Y\n');
    const recorded = spawnSync(sim, ['--script', join(s.dir, 'game.script'), '--dir', join(s.dir, 'run'), '--data', data,
      '--clock', '4000', '--record', join(s.dir, 'game.pdr')]);
    assert.equal(recorded.status, 0);
    const b = await openBrowser(freshProfile());
    try {
      const page = b.page;
      await page.goto(`${served.url}piledrop.html`);
      await waitFor(page, 'the page', (x) => x.mode === 'graphics');
      // The page's own settings, which a replay must leave as they are.
      await inProgram(page, async () => {
        FS.writeFile('/save/PILEDROP.CFG', Uint8Array.from([0, 0, 1, 0, 0, 0, 0, 0, 0, 0]));
        await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
      });
      await page.setInputFiles('#replay-open', join(s.dir, 'game.pdr'));
      await page.waitForURL(/\?watch=opened$/);
      await waitFor(page, 'the replay under way', (x) => x.mode === 'graphics');
      assert.equal(await page.isVisible('#watch-bar'), true);
      await page.keyboard.press('8');
      await page.waitForFunction(() => document.getElementById('screen').dataset.watched !== undefined, null,
        { timeout: 60_000 });
      assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.watched), '1',
        await page.textContent('#status'));
      assert.match(await page.textContent('#status'), /The replay played to its end as recorded\./);
      // The page's settings are as they were, in memory and in lasting storage.
      await page.goto(`${served.url}piledrop.html`);
      await waitFor(page, 'the page again', (x) => x.mode === 'graphics');
      assert.deepEqual(await inProgram(page, () => Array.from(FS.readFile('/save/PILEDROP.CFG'))), [0, 0, 1, 0, 0, 0, 0, 0, 0, 0]);
    } finally {
      await b.context.close();
      s.done();
    }
    assert.deepEqual(b.faults, []);
  });

  // The ten-minute game of tests/replays, watched as fast as it can: the page
  // still takes the player's keys (Down steps back to the players' fastest
  // speed) and the watch bar's Stop while the replay races on.
  test('a replay watched as fast as it can still takes the keys and the Stop button', { timeout: testLimitMs }, async () => {
    const replay = join(dirname(fileURLToPath(import.meta.url)), '../replays/ten_minutes.pdr');
    const b = await openBrowser(freshProfile());
    try {
      const page = b.page;
      await page.goto(`${served.url}piledrop.html?speed=max`);
      await waitFor(page, 'the page', (x) => x.mode === 'graphics');
      await page.setInputFiles('#replay-open', replay);
      await page.waitForURL(/\?watch=opened&speed=max$/);
      await page.waitForFunction(() => document.getElementById('watch-state').textContent ===
        'Watching a replay, as fast as it can');
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction(() => document.getElementById('watch-state').textContent === 'Watching a replay, 8x');
      assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.watched), undefined,
        await page.textContent('#status'));
      await page.click('#watch-bar button[data-control="100"]');
      await page.waitForFunction(() => document.getElementById('screen').dataset.watched !== undefined);
      assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.watched), '5');
      assert.match(await page.textContent('#status'), /The replay was stopped\./);
    } finally {
      await b.context.close();
    }
    assert.deepEqual(b.faults, []);
  });
});
