// The game in headless Chromium, served from the web build on 127.0.0.1:
// start-up, title, menu, a game with a falling piece and a hard drop, a
// setting that lasts across a reload and a browser restart, and a save that
// fails when the browser's storage does. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../src/platform/web/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, 'package.json'))('playwright-core');

const webDir = process.env.PILEDROP_WEB_DIR;
const chromiumPath = process.env.PILEDROP_CHROMIUM;
const testLimitMs = 100_000;
const stepLimitMs = 20_000;

let served;
const profiles = [];
before(async () => { served = await startServer(webDir); });
after(() => {
  served?.server.close();
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true });
});

function freshProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'piledrop-chromium-'));
  profiles.push(dir);
  return dir;
}

// One browser on a profile folder; what the page does wrong is collected.
async function openBrowser(profile) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    timeout: 30_000,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const faults = [];
  context.on('request', (r) => {
    if (!r.url().startsWith(served.url) && !r.url().startsWith('data:')) faults.push(`fetched ${r.url()}`);
  });
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') faults.push(`console error: ${m.text()}`); });
  return { context, page, faults };
}

async function withBrowser(profile, body) {
  const b = await openBrowser(profile);
  try {
    await body(b.page);
  } finally {
    await b.context.close();
  }
  assert.deepEqual(b.faults, []);
}

// ---- What the canvas shows. The well is 10 x 18 cells of 10 x 10 pixels
// from (110, 10); the key-set marker is 3 x 8 pixels at (234, 114).
function readScreen() {
  const canvas = document.getElementById('canvas');
  const data = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
  const at = (x, y) => { const i = (y * 320 + x) * 4; return [data[i], data[i + 1], data[i + 2]]; };
  const cells = [];
  for (let row = 0; row < 18; ++row) {
    for (let column = 0; column < 10; ++column) {
      const bytes = [];
      for (let y = 0; y < 10; ++y) {
        for (let x = 0; x < 10; ++x) bytes.push(...at(110 + column * 10 + x, 10 + row * 10 + y));
      }
      cells.push(bytes.join(','));
    }
  }
  let lit = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 60) ++lit;
  const marker = [];
  for (let y = 114; y < 122; ++y) for (let x = 234; x < 237; ++x) marker.push(at(x, y).join(','));
  return {
    mode: document.getElementById('screen').dataset.mode,
    ended: document.getElementById('screen').dataset.ended ?? null,
    paints: PD.screen.paints,
    lit: lit / 64000,
    corner: at(0, 0).join(','),
    cells,
    marker: marker.join(' '),
  };
}

// The well: the cells that differ from the empty cell (the commonest one,
// which is not black), by row.
function wellOf(s) {
  const counts = new Map();
  for (const c of s.cells) counts.set(c, (counts.get(c) ?? 0) + 1);
  const [empty] = [...counts.entries()].sort((a, b) => b[1] - a[1])[0];
  const filled = [];
  s.cells.forEach((c, i) => { if (c !== empty) filled.push(Math.floor(i / 10)); });
  const emptyIsBlack = /^(0,0,0,?)+$/.test(empty);
  return { filled, emptyIsBlack };
}

async function waitFor(page, what, check) {
  const deadline = Date.now() + stepLimitMs;
  let last;
  while (Date.now() < deadline) {
    last = await page.evaluate(readScreen);
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} did not show within ${stepLimitMs / 1000} s (mode ${last?.mode}, ended ${last?.ended})`);
}

const menuBlue = '0,0,162';  // colour 0 of the text screens, (0, 0, 40)

// The title: a bright picture that has stopped changing (its fade-in done).
async function waitForTitle(page) {
  let previous = null;
  return waitFor(page, 'the title', (s) => {
    const still = previous !== null && s.paints === previous.paints && s.lit > 0.2;
    previous = s;
    return s.mode === 'graphics' && still;
  });
}

const isMenu = (s) => s.mode === 'graphics' && s.corner === menuBlue;

// A well with a piece falling in it, and nothing else.
function isNewGame(s) {
  const w = wellOf(s);
  return s.mode === 'graphics' && !w.emptyIsBlack && w.filled.length === 4 && Math.max(...w.filled) < 9;
}

async function startGame(page) {
  await page.goto(`${served.url}piledrop.html`);
  await waitForTitle(page);
  await page.keyboard.press('Enter');
  await waitFor(page, 'the menu', isMenu);
  await page.keyboard.press('Enter');  // START NEW GAME
  return waitFor(page, 'a piece falling in the well', isNewGame);
}

// K changes the key set; Esc leaves for the menu, EXIT TO DOS and Y end the
// program, which saves the setting.
async function changeKeySetAndExit(page) {
  const before = (await page.evaluate(readScreen)).marker;
  await page.keyboard.press('k');
  const after = (await waitFor(page, 'the next key set marker', (s) => s.marker !== before)).marker;
  await page.keyboard.press('Escape');
  await waitFor(page, 'the menu', isMenu);
  for (const key of ['ArrowUp', 'ArrowUp', 'Enter', 'y']) await page.keyboard.press(key);
  return { before, after };
}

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
    await b.page.evaluate(() => {
      IDBFS.syncfs = (mount, populate, done) => done(new Error('the storage refuses'));
    });
    await changeKeySetAndExit(b.page);
    await waitFor(b.page, 'the error exit', (s) => s.ended === '1' && s.mode === 'text');
    assert.match(await b.page.textContent('#console'), /Error #8: Unable to save PILEDROP\.CFG!/);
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

    const clock = await page.evaluate(async () => {
      const pause = (ms) => new Promise((r) => setTimeout(r, ms));
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      const retraces = PD.screen.retraces;
      const before = PD.clock.now();
      await pause(400);
      const hiddenMs = PD.clock.now() - before;
      const hiddenRetraces = PD.screen.retraces - retraces;
      delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
      const shown = PD.screen.retraces;
      while (PD.screen.retraces < shown + 5) await pause(20);
      // A stall of the page: the clock moves on by one capped step only.
      const stallStart = PD.clock.now();
      const t = performance.now();
      while (performance.now() - t < 600) {}
      return { hiddenMs, hiddenRetraces, stallMs: PD.clock.now() - stallStart };
    });
    assert.equal(clock.hiddenMs, 0, 'the game clock stands still while hidden');
    assert.ok(clock.hiddenRetraces <= 1, `${clock.hiddenRetraces} retraces while hidden`);
    assert.ok(clock.stallMs <= 100, `the clock caught up ${clock.stallMs} ms after a 600 ms stall`);
  } finally {
    await b.context.close();
  }
  assert.deepEqual(b.faults, []);
});
