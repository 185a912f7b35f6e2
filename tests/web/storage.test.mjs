// Two tabs of one page share the stored scores: each works on a copy of
// the save folder of its own, yet a tab that saves after another adds its
// entry to the other's instead of copying its old files over them. Run
// through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  freshProfile, inProgram, menuBlue, openBrowser, readScreen, served, startGame, testLimitMs, waitFor, waitForTitle,
  wellOf,
} from './support.mjs';

function nameLine(name) {
  return (name + '.'.repeat(28)).slice(0, 28) + '\r\r';
}
// Low scores, so that a game that clears no row (score 0) reaches the list.
const lowNames = Array.from({ length: 10 }, (_, i) => nameLine(`Low Scorer ${i + 1}`)).join('') +
  '$' + '.'.repeat(27) + '\r\r';
const lowScores = [40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 7];

function scoreBytes(scores) {
  const bytes = [];
  for (const s of scores) bytes.push(s & 255, (s >> 8) & 255, (s >> 16) & 255, (s >>> 24) & 255);
  return bytes;
}

// The save folder as this tab holds it.
async function storedNames(page) {
  return inProgram(page, () => String.fromCharCode(...FS.readFile('/save/PILEDROP.HI1')));
}

async function storeLowScores(page) {
  await inProgram(page, async ({ names, scores }) => {
    FS.writeFile('/save/PILEDROP.HI1', Uint8Array.from(names, (c) => c.charCodeAt(0)));
    FS.writeFile('/save/PILEDROP.HI2', Uint8Array.from(scores));
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, { names: lowNames, scores: scoreBytes(lowScores) });
}

// Hard drops in the middle of the well until the pile reaches the top;
// the key after the game-over banner closes it, and the name entry comes.
// The next drop comes as soon as the next piece shows at the top of the
// well (the piece dropped lies on the pile, no row is full: four cells
// more than before), else (the banner) after a moment.
async function playToTheNameEntry(page) {
  await page.bringToFront();
  let shown = await startGame(page);
  const endOfPlay = (s) => s.corner === menuBlue || s.lit < 0.01;
  const nextPiece = (s, before) => {
    const w = wellOf(s);
    return !w.emptyIsBlack && w.cells.length === before + 4 && w.cells.some((i) => i < 20);
  };
  for (let drop = 0; drop < 40; ++drop) {
    const before = wellOf(shown).cells.length;
    await page.keyboard.press('Space');
    const deadline = Date.now() + 1500;
    while (Date.now() < deadline) {
      shown = await readScreen(page);
      if (endOfPlay(shown)) {
        return waitFor(page, 'the name entry', (s) => s.mode === 'graphics' && s.corner === menuBlue);
      }
      if (nextPiece(shown, before)) break;
      await page.waitForTimeout(100);
    }
  }
  assert.fail('the game did not end');
}

async function enterName(page, name) {
  await page.bringToFront();
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  const deadline = Date.now() + 20_000;
  while (!(await storedNames(page)).includes(name)) {
    assert.ok(Date.now() < deadline, `${name} was not saved`);
    await page.waitForTimeout(100);
  }
}

test('two tabs that each enter a name keep both entries', { timeout: 2 * testLimitMs }, async () => {
  const b = await openBrowser(freshProfile());
  try {
    const tabA = b.page;
    await tabA.goto(`${served.url}piledrop.html`);
    await waitForTitle(tabA);
    await storeLowScores(tabA);
    const tabB = await b.context.newPage();
    // Both tabs load the low scores, then both games end in the name entry.
    await playToTheNameEntry(tabA);
    await playToTheNameEntry(tabB);
    await enterName(tabA, 'Alpha');
    await enterName(tabB, 'Beta');

    const names = await storedNames(tabB);
    assert.match(names, /Alpha/, 'the first tab\'s entry is kept by the second tab\'s save');
    // Both scored 0: the later entry ranks above the earlier, as ties do,
    // and both stand below the four scores above 0.
    const lines = names.slice(0, 300).match(/.{28}\r\r/gs).map((l) => l.slice(0, 28).replace(/\.+$/, '').trim());
    assert.deepEqual(lines.slice(0, 6), ['Low Scorer 1', 'Low Scorer 2', 'Low Scorer 3', 'Low Scorer 4', 'Beta', 'Alpha']);

    // What lasts: a new tab loads both from the browser's storage.
    const tabC = await b.context.newPage();
    await tabC.goto(`${served.url}piledrop.html`);
    await waitForTitle(tabC);
    assert.equal(await storedNames(tabC), names);
  } finally {
    await b.context.close();
  }
  assert.deepEqual(b.faults, []);
});
