// The end of the program in the page: EXIT TO DOS (or an error) leaves no
// dead page. A button starts the game again as a new run, from the
// start-up, with what was saved; the touch bar goes, and keys go back to
// the browser. On a computer the button has the keyboard's focus (Enter
// takes it), on a phone it is tapped. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  changeKeySetAndExit, freshProfile, isMenu, isNewGame, refuseStorage, startGame, testLimitMs, waitFor, waitForSettingsError,
  waitForTitle, withBrowser,
} from './support.mjs';

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

// The touch bar's buttons a player sees now, by their text.
const shownTouchButtons = (page) => page.locator('.touch-bar button').evaluateAll((all) =>
  all.filter((b) => b.offsetParent !== null && b.getBoundingClientRect().height > 0).map((b) => b.textContent));

async function startsAgain(page, how) {
  const started = page.waitForEvent('load');
  if (how === 'tap') await page.tap('#play-again');
  else await page.keyboard.press('Enter');
  await started;
  // The new run goes through the start-up's log on the text screen, then the title.
  await page.waitForFunction(() => document.getElementById('console').textContent.includes('Init -'));
  await waitForTitle(page);
  assert.equal(await page.isVisible('#play-again'), false, 'the button goes with the end');
}

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('the end of the program in the page', { concurrency: true }, () => {
  for (const [where, options, how] of [['a computer', {}, 'Enter'], ['a phone', phone, 'tap']]) {
    test(`on ${where}, EXIT TO DOS offers a new run that keeps what was saved`, { timeout: testLimitMs }, async () => {
      await withBrowser(freshProfile(), async (page) => {
        await startGame(page);
        const { after } = await changeKeySetAndExit(page);
        await waitFor(page, 'the end of the program', (s) => s.ended === '0');
        assert.equal(await page.textContent('#status'), 'PILEDROP has ended.');
        const again = page.locator('#play-again');
        assert.equal(await again.textContent(), 'Play again');
        assert.ok(await again.isVisible());
        assert.deepEqual(await shownTouchButtons(page), [], 'no touch button is left to do nothing');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'play-again');
        if (options.hasTouch) assert.ok((await again.boundingBox()).height >= 44, 'a finger\'s size');

        await startsAgain(page, how);
        if (options.hasTouch) assert.ok(await page.isVisible('[data-touch="ok"]'), 'the touch bar is back');
        await page.keyboard.press('Enter');
        await waitFor(page, 'the menu', isMenu);
        await page.keyboard.press('Enter');  // START NEW GAME
        const game = await waitFor(page, 'a piece falling in the well', isNewGame);
        assert.equal(game.marker, after, 'the key set chosen before the exit is in force');
      }, options);
    });
  }

  test('after an error the button starts the game again', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await startGame(page);
      await refuseStorage(page);
      await changeKeySetAndExit(page);
      await waitForSettingsError(page);
      assert.equal(await page.textContent('#play-again'), 'Start again');
      await startsAgain(page, 'Enter');
    });
  });
});
