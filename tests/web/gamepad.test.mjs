// A gamepad in the page, without a keyboard: the browser's Gamepad API is
// replaced by a synthetic gamepad before the page loads. Its A closes the
// title, the d-pad moves the menu cursor, A starts a game and B drops the
// piece; the page follows the kind of key wait (PD.keyWait, pd-keywait).
// Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  freshProfile, inProgram, isMenu, isNewGame, menuBlue, served, testLimitMs, waitFor, waitForTitle, wellOf, withBrowser,
} from './support.mjs';

// The standard layout: A 0, B 1, d-pad up 12, down 13.
const A = 0, B = 1, up = 12, down = 13;

function syntheticGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.testPad = { index: 0, id: 'PILEDROP test pad', connected: true, mapping: 'standard',
                     timestamp: 0, axes: [0, 0, 0, 0], buttons };
  // Plugged in and out as a browser does it: the pad listed or not, and the
  // browser's event told of each change.
  window.plugTestPad = (plugged) => {
    window.testPadPlugged = plugged;
    window.dispatchEvent(new Event(plugged ? 'gamepadconnected' : 'gamepaddisconnected'));
  };
  window.testPadPlugged = true;
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [window.testPadPlugged ? window.testPad : null, null, null, null],
  });
  window.keyWaitsSeen = [];
  document.addEventListener('pd-keywait', (e) => window.keyWaitsSeen.push(e.detail));
}

async function pressPad(page, button) {
  await page.evaluate(async (b) => {
    const pause = (ms) => new Promise((r) => setTimeout(r, ms));
    Object.assign(window.testPad.buttons[b], { pressed: true, value: 1 });
    await pause(150);
    Object.assign(window.testPad.buttons[b], { pressed: false, value: 0 });
    await pause(150);
  }, button);
}

// The menu row (1 to 6) that the cursor's "*" stands on: the 16 x 16 cell
// in column 2 that is not all background.
function cursorRow(background) {
  const picture = PDProgram.screen.picture();
  const rows = [];
  for (let item = 0; item < 6; ++item) {
    let marked = false;
    for (let y = 48 + item * 16; y < 64 + item * 16 && !marked; ++y) {
      for (let x = 32; x < 48 && !marked; ++x) {
        const i = (y * 320 + x) * 4;
        marked = [picture[i], picture[i + 1], picture[i + 2]].join(',') !== background;
      }
    }
    if (marked) rows.push(item + 1);
  }
  return rows.length === 1 ? rows[0] : rows;
}

async function waitForCursor(page, row) {
  const deadline = Date.now() + 10_000;
  let at;
  while (Date.now() < deadline) {
    at = await inProgram(page, cursorRow, menuBlue);
    if (at === row) return;
    await page.waitForTimeout(50);
  }
  assert.fail(`the menu cursor is on ${JSON.stringify(at)}, not on row ${row}`);
}

test('a gamepad alone leaves the title, moves the menu cursor, starts a game and drops a piece',
  { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await page.addInitScript(syntheticGamepad);
      await page.goto(`${served.url}piledrop.html`);
      await waitForTitle(page);
      assert.equal(await page.evaluate(() => PD.keyWait), 4, 'the title waits for any key');

      await pressPad(page, A);
      await waitFor(page, 'the menu', isMenu);
      assert.equal(await page.evaluate(() => PD.keyWait), 1);
      await waitForCursor(page, 1);
      await pressPad(page, down);
      await waitForCursor(page, 2);
      await pressPad(page, down);
      await waitForCursor(page, 3);
      await pressPad(page, up);
      await pressPad(page, up);
      await waitForCursor(page, 1);

      // Unplugged and plugged in again: the page keeps reading it.
      await page.evaluate(() => window.plugTestPad(false));
      await page.waitForTimeout(100);
      await page.evaluate(() => window.plugTestPad(true));

      await pressPad(page, A);  // START NEW GAME
      const first = await waitFor(page, 'a piece falling in the well', isNewGame);
      assert.equal(await page.evaluate(() => PD.keyWait), 0, 'play');
      await pressPad(page, B);  // the hard drop
      await waitFor(page, 'the dropped piece at the bottom and the next piece', (s) => {
        const w = wellOf(s);
        return w.filled.length === 8 && w.filled.includes(17) && Math.min(...w.filled) < 9;
      });
      assert.ok(wellOf(first).filled.every((row) => row < 9));

      const seen = await page.evaluate(() => window.keyWaitsSeen);
      assert.deepEqual(seen.slice(0, 2), [1, 0], 'pd-keywait: the menu, then play');
      // The touch bar's source adds to the gamepad's.
      const both = await page.evaluate(async (a) => {
        PD.pad.hold('touch', PD.pad.button.left);
        Object.assign(window.testPad.buttons[a], { pressed: true, value: 1 });
        await new Promise((r) => setTimeout(r, 20));
        const bits = PD.pad.buttons();
        PD.pad.hold('touch', 0);
        Object.assign(window.testPad.buttons[a], { pressed: false, value: 0 });
        return bits;
      }, A);
      assert.equal(both & (4 | 16), 4 | 16);
    });
  });
