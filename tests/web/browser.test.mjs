// The game in headless Chromium, served from the web build on 127.0.0.1:
// start-up, title, menu, a game with a falling piece and a hard drop, a
// setting that lasts across a reload and a browser restart, and a save that
// fails when the browser's storage does, and the speaker's tones reaching
// the page's sound wherever the program runs. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  changeKeySetAndExit, freshProfile, inProgram, isNewGame, noOffscreen, openBrowser, refuseStorage, served, startGame,
  testLimitMs, waitFor, waitForSettingsError, waitForTitle, waitInProgram, wellOf, withBrowser,
} from './support.mjs';

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('the game in the page', { concurrency: true }, () => {
  test('the game plays in the page and its settings last', { timeout: testLimitMs }, async () => {
    const profile = freshProfile();
    let markers;
    await withBrowser(profile, async (page) => {
      const first = await startGame(page);
      // The piece falls by itself: its top row moves down (a row every 1.26 s).
      const top = Math.min(...wellOf(first).filled);
      await waitFor(page, 'the piece falling a row', (s) => isNewGame(s) && Math.min(...wellOf(s).filled) > top);
      await page.keyboard.press('Space');  // the hard drop
      await waitFor(page, 'the dropped piece at the bottom and the next piece', (s) => {
        const w = wellOf(s);
        return w.filled.length === 8 && w.filled.includes(17) && Math.min(...w.filled) < 9;
      });
      markers = await changeKeySetAndExit(page);
      await waitFor(page, 'the end of the program', (s) => s.ended === '0' && s.mode === 'text');
      assert.match(await page.textContent('#status'), /ended/);

      await page.reload();
      const again = await startGame(page);
      assert.equal(again.marker, markers.after, 'the key set chosen with K is in force after a reload');
    });
    // A new browser on the same profile: the setting is still there.
    await withBrowser(profile, async (page) => {
      const again = await startGame(page);
      assert.equal(again.marker, markers.after, 'the key set chosen with K is in force after a restart');
      assert.notEqual(again.marker, markers.before);
    });
  });

  test('a save that cannot reach the browser storage is reported as a failed write', { timeout: testLimitMs }, async () => {
    const b = await openBrowser(freshProfile());
    try {
      await startGame(b.page);
      await refuseStorage(b.page);
      await changeKeySetAndExit(b.page);
      await waitForSettingsError(b.page);
    } finally {
      await b.context.close();
    }
    assert.deepEqual(b.faults, []);
  });

  test('keys stay with the game, and the game clock stops while the tab is hidden', { timeout: testLimitMs }, async () => {
    const b = await openBrowser(freshProfile());
    try {
      const page = b.page;
      await page.goto(`${served.url}piledrop.html`);
      await waitForTitle(page);
      await page.evaluate(() => {
        window.keysSeen = {};
        window.addEventListener('keydown', (e) => { window.keysSeen[e.code] = e.defaultPrevented; });
      });
      // Keys that would scroll or leave the page are the game's; the browser
      // keeps its shortcuts and the keys the game has no use for.
      const keys = [['F12', false], ['Control+KeyF', false], ['ArrowDown', true], ['ArrowUp', true],
                    ['Space', true], ['PageDown', true], ['Backspace', true], ['Tab', true], ['F1', true], ['Escape', true]];
      for (const [key] of keys) await page.keyboard.press(key);
      const seen = await page.evaluate(() => window.keysSeen);
      for (const [key, prevented] of keys) {
        assert.equal(seen[key.replace('Control+', '')], prevented, `${key}: default prevented`);
      }

      // The page hidden, then shown again; the program's clock is told.
      const hide = (hidden) => page.evaluate((h) => {
        if (h) Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        else delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await hide(true);
      await waitInProgram(page, () => PDProgram.clock.hidden);
      const hidden = await inProgram(page, async () => {
        const retraces = PDProgram.screen.retraces;
        const before = PDProgram.clock.now();
        await new Promise((r) => setTimeout(r, 400));
        return { hiddenMs: PDProgram.clock.now() - before, hiddenRetraces: PDProgram.screen.retraces - retraces };
      });
      await hide(false);
      await waitInProgram(page, () => !PDProgram.clock.hidden);
      const stallMs = await inProgram(page, async () => {
        const pause = (ms) => new Promise((r) => setTimeout(r, ms));
        const shown = PDProgram.screen.retraces;
        while (PDProgram.screen.retraces < shown + 5) await pause(20);
        // A stall where the program runs: the clock moves on by one capped step only.
        const stallStart = PDProgram.clock.now();
        const t = performance.now();
        while (performance.now() - t < 600) {}
        return PDProgram.clock.now() - stallStart;
      });
      const clock = { ...hidden, stallMs };
      assert.equal(clock.hiddenMs, 0, 'the game clock stands still while hidden');
      assert.ok(clock.hiddenRetraces <= 1, `${clock.hiddenRetraces} retraces while hidden`);
      assert.ok(clock.stallMs <= 100, `the clock caught up ${clock.stallMs} ms after a 600 ms stall`);
    } finally {
      await b.context.close();
    }
    assert.deepEqual(b.faults, []);
  });

  // The page's sound told of each change of the speaker, as [gate, hertz].
  function listenToTheSpeaker() {
    window.tones = [];
    const change = PD.sound.change.bind(PD.sound);
    PD.sound.change = (clockMs, on, hertz) => {
      window.tones.push([on, hertz]);
      change(clockMs, on, hertz);
    };
  }

  for (const [where, init] of [['in its worker', null], ['on the page', noOffscreen]]) {
    test(`the speaker's tones in play reach the page's sound, the program ${where}`, { timeout: testLimitMs }, async () => {
      await withBrowser(freshProfile(), async (page) => {
        if (init) await page.addInitScript(init);
        await startGame(page);
        assert.equal(await page.evaluate(() => PD.screen.inWorker()), init === null);
        await page.evaluate(listenToTheSpeaker);
        // A move left and a rotation: a short tone each, near 9000 and 10000 Hz.
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowDown');
        await page.waitForFunction(() => window.tones.filter(([on]) => !on).length >= 2, null, { timeout: 10_000 });
        const tones = await page.evaluate(() => window.tones);
        const near = (hertz, wanted) => Math.abs(hertz - wanted) < wanted * 0.02;
        const on = tones.filter(([gate]) => gate).map(([, hertz]) => hertz);
        assert.ok(on.length >= 2 && near(on[0], 9000) && near(on[1], 10000), `tones: ${JSON.stringify(tones)}`);
        assert.equal(tones[tones.length - 1][0], false, 'the speaker is silent again');
      });
    });
  }
});
