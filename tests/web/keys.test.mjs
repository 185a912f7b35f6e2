// Keys typed on any keyboard reach the game as the PC's keyboard gave them:
// a character outside ASCII with its code page 437 code (or 255), never as
// a key without a character, whose scan code the name entry would take for
// a letter; a dead key makes no keystroke of its own; the keypad types its
// digits only with NumLock on, and keeps its scan codes either way.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { freshProfile, served, testLimitMs, waitForTitle, withBrowser } from './support.mjs';

// [what, presses as [code, key], keystrokes as [scan code, character]]
const cases = [
  ['German o umlaut (once an apostrophe)', [['Semicolon', 'ö']], [[39, 148]]],
  ['German a umlaut (once a parenthesis)', [['Quote', 'ä']], [[40, 132]]],
  ['German u umlaut', [['BracketLeft', 'ü']], [[26, 129]]],
  ['German sharp s', [['Minus', 'ß']], [[12, 225]]],
  ['French e grave (once a Backspace)', [['Digit7', 'è']], [[8, 138]]],
  ['French e acute', [['Digit2', 'é']], [[3, 130]]],
  ['an accented capital', [['Semicolon', 'Ö']], [[39, 153]]],
  ['e and its accent as two code points', [['Digit2', 'e\u0301']], [[3, 130]]],
  ['the euro sign, which the PC lacks', [['KeyE', '€']], [[18, 255]]],
  ['a Cyrillic letter', [['KeyQ', 'й']], [[16, 255]]],
  ['a character beyond the basic plane', [['KeyQ', '🙂']], [[16, 255]]],
  ['a dead key alone (once an Enter)', [['Equal', 'Dead']], []],
  ['a dead key, then e: e acute on the E key', [['Equal', 'Dead'], ['KeyE', 'é']], [[18, 130]]],
  ['keypad 1 9 8 4 with NumLock (once OIHK)',
    [['Numpad1', '1'], ['Numpad9', '9'], ['Numpad8', '8'], ['Numpad4', '4']],
    [[79, 49], [73, 57], [72, 56], [75, 52]]],
  ['keypad 1 9 and point without NumLock', [['Numpad1', 'End'], ['Numpad9', 'PageUp'], ['NumpadDecimal', 'Delete']],
    [[79, 0], [73, 0], [83, 0]]],
  ['the keypad point of a German board', [['NumpadDecimal', ',']], [[83, 44]]],
  ['Left still has no character (it types K in the name entry)', [['ArrowLeft', 'ArrowLeft']], [[75, 0]]],
];

test('national characters, dead keys and the keypad type as on the PC', { timeout: testLimitMs }, async () => {
  await withBrowser(freshProfile(), async (page) => {
    await page.goto(`${served.url}piledrop.html`);
    await waitForTitle(page);
    // The game takes no keys from here on: what the presses make stays queued.
    await page.evaluate(() => { PD.keys.take = () => -1; });
    const made = await page.evaluate((list) => {
      const out = [];
      for (const [, presses] of list) {
        PD.keys.queue.length = 0;
        for (const [code, key] of presses) {
          const init = { code, key, bubbles: true, cancelable: true };
          document.body.dispatchEvent(new KeyboardEvent('keydown', init));
          document.body.dispatchEvent(new KeyboardEvent('keyup', init));
        }
        out.push(PD.keys.queue.map((k) => [k >> 8, k & 255]));
      }
      return out;
    }, cases);
    cases.forEach(([what, , expected], i) => assert.deepEqual(made[i], expected, what));

    // The browser's own key presses, on a keyboard with NumLock off: keypad 7
    // is Home, and with Shift it types its digit, as the PC's did.
    await page.evaluate(() => { PD.keys.queue.length = 0; });
    for (const key of ['Numpad7', 'Shift+Numpad7', 'KeyA', 'ArrowDown']) await page.keyboard.press(key);
    const typed = await page.evaluate(() => PD.keys.queue.map((k) => [k >> 8, k & 255]));
    assert.deepEqual(typed, [[71, 0], [71, 55], [30, 97], [80, 0]]);
  });
});
