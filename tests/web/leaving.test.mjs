// Settings saved when the page goes away: K followed by a reload (no EXIT
// TO DOS) keeps the key set; a tab hidden again and again saves once, and
// leaving through the menu still saves as it always did; a save refused
// there is the game's error 8. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  freshProfile, inProgram, isMenu, openBrowser, readScreen, refuseStorage, startGame, testLimitMs, waitFor,
  waitForSettingsError, waitInProgram, withBrowser,
} from './support.mjs';

async function nextKeySet(page) {
  const before = (await readScreen(page)).marker;
  await page.keyboard.press('k');
  return (await waitFor(page, 'the next key set marker', (s) => s.marker !== before)).marker;
}

// Counts the copies of the save folder to lasting storage, begun and done.
function countSaves(page) {
  return inProgram(page, () => {
    self.saves = { begun: 0, done: 0 };
    const save = PDProgram.storage.save.bind(PDProgram.storage);
    PDProgram.storage.save = (done) => {
      ++self.saves.begun;
      save((result) => { ++self.saves.done; done(result); });
    };
  });
}

async function savesWhenSettled(page) {
  await waitInProgram(page, () => self.saves.done === self.saves.begun);
  return inProgram(page, () => self.saves.begun);
}

// The tab hidden for a moment (headless Chromium never hides one itself).
function hideAndShow(page) {
  return page.evaluate(async () => {
    const hide = (hidden) => {
      if (hidden) {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      } else {
        delete document.hidden;
        delete document.visibilityState;
      }
      document.dispatchEvent(new Event('visibilitychange'));
    };
    hide(true);
    await new Promise((r) => setTimeout(r, 300));
    hide(false);
  });
}

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('the page hidden, closed or left', { concurrency: true }, () => {
  // The old page still runs while the reloaded one loads, and its service
  // worker holds the new one back until the old one's save is done.
  test('K followed by a reload keeps the key set', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await startGame(page);
      const chosen = await nextKeySet(page);
      await page.reload();
      assert.equal((await startGame(page)).marker, chosen, 'the key set chosen with K is in force after a reload');
    });
  });

  test('a hidden tab saves a change once; leaving through the menu saves as before', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await startGame(page);
      await countSaves(page);
      await hideAndShow(page);
      assert.equal(await savesWhenSettled(page), 0, 'nothing changed, nothing saved');
      const chosen = await nextKeySet(page);
      await hideAndShow(page);
      await hideAndShow(page);
      assert.equal(await savesWhenSettled(page), 1, 'saved once for the change');

      await page.keyboard.press('Escape');
      await waitFor(page, 'the menu', isMenu);
      for (const key of ['ArrowUp', 'ArrowUp', 'Enter', 'y']) await page.keyboard.press(key);
      await waitFor(page, 'the end of the program', (s) => s.ended === '0');
      assert.equal(await savesWhenSettled(page), 2, 'the normal exit saves the changed settings as ever');

      await page.reload();
      assert.equal((await startGame(page)).marker, chosen);
    });
  });

  test('a save refused when the tab is hidden is error 8', { timeout: testLimitMs }, async () => {
    const b = await openBrowser(freshProfile());
    try {
      await startGame(b.page);
      await nextKeySet(b.page);
      await refuseStorage(b.page);
      await hideAndShow(b.page);
      await waitForSettingsError(b.page);
      assert.match(await b.page.textContent('#status'), /exit status 1/);
    } finally {
      await b.context.close();
    }
    assert.deepEqual(b.faults, []);
  });
});
