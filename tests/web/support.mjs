// What every browser test file shares: the web build served on 127.0.0.1,
// Chromium on a fresh profile with the page's faults collected, and readers
// of what the canvas shows. Each *.test.mjs file here is a test of its own
// (ctest runs them side by side), run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, 'package.json'))('playwright-core');

const webDir = process.env.PILEDROP_WEB_DIR;
const chromiumPath = process.env.PILEDROP_CHROMIUM;
export const testLimitMs = 100_000;
const stepLimitMs = 20_000;

export let served;
const profiles = [];
before(async () => { served = await startServer(webDir); });
after(() => {
  served?.server.close();
  for (const dir of profiles) rmSync(dir, { recursive: true, force: true });
});

export function freshProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'piledrop-chromium-'));
  profiles.push(dir);
  return dir;
}

// One browser on a profile folder; what the page does wrong is collected,
// a request to anywhere but the served address (base) among it. Options of
// the context (a phone's viewport and touch screen) may be added.
export async function openBrowser(profile, { base = served.url, ...options } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    ...options,
    executablePath: chromiumPath,
    headless: true,
    timeout: 30_000,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const faults = [];
  context.on('request', (r) => {
    if (!r.url().startsWith(base) && !r.url().startsWith('data:')) faults.push(`fetched ${r.url()}`);
  });
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') faults.push(`console error: ${m.text()}`); });
  return { context, page, faults };
}

export async function withBrowser(profile, body, options = {}) {
  const b = await openBrowser(profile, options);
  try {
    await body(b.page);
  } finally {
    await b.context.close();
  }
  assert.deepEqual(b.faults, []);
}

// An init script for a browser without OffscreenCanvas: the page then runs
// the program, and paints, on its own thread.
export const noOffscreen = () => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; };

// ---- Where the program runs: the page's worker (piledrop.js), or the page
// itself where it cannot run in a worker. Tests reach the program's side
// of the page (PDProgram: its clock, keys, picture, storage, FS) there.
const gone = /context was destroyed|navigat|closed|Target crashed/i;

export async function programOf(page) {
  const deadline = Date.now() + stepLimitMs;
  for (;;) {
    const worker = page.workers().find((w) => w.url().endsWith('/piledrop.js'));
    if (worker) return worker;
    try {
      if (await page.evaluate(() => typeof PDProgram !== 'undefined')) return page;
    } catch (e) {
      if (!gone.test(String(e?.message))) throw e;
    }
    assert.ok(Date.now() < deadline, `the program did not start within ${stepLimitMs / 1000} s`);
    await page.waitForTimeout(50);
  }
}

// fn(arg) evaluated where the program runs.
export async function inProgram(page, fn, arg) {
  return (await programOf(page)).evaluate(fn, arg);
}

// Until fn(arg), evaluated where the program runs, is true.
export async function waitInProgram(page, fn, arg, limitMs = stepLimitMs) {
  const deadline = Date.now() + limitMs;
  while (!(await inProgram(page, fn, arg))) {
    assert.ok(Date.now() < deadline, `${fn} did not come true within ${limitMs / 1000} s`);
    await page.waitForTimeout(50);
  }
}

// ---- What the picture shows (the program's copy of what it hands the painter). The well is 10 x 18 cells of 10 x 10 pixels
// from (110, 10); the key-set marker is 3 x 8 pixels at (234, 114).
function readPicture() {
  if (typeof PDProgram === 'undefined' || !PDProgram.screen) return null;
  const data = PDProgram.screen.picture();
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
    frames: PDProgram.screen.frames,
    lit: lit / 64000,
    corner: at(0, 0).join(','),
    cells,
    marker: marker.join(' '),
  };
}

// The screen as the page shows it (its mode, the end of the program) and
// the picture as the program drew it.
export async function readScreen(page) {
  for (;;) {
    const shown = await page.evaluate(() => ({
      mode: document.getElementById('screen').dataset.mode,
      ended: document.getElementById('screen').dataset.ended ?? null,
    }));
    const picture = await inProgram(page, readPicture);
    if (picture !== null) return { ...shown, ...picture };
    await page.waitForTimeout(50);
  }
}

// The well: the cells that differ from the empty cell (the commonest one,
// which is not black), by row, and by their index (10 x row + column).
export function wellOf(s) {
  const counts = new Map();
  for (const c of s.cells) counts.set(c, (counts.get(c) ?? 0) + 1);
  const [empty] = [...counts.entries()].sort((a, b) => b[1] - a[1])[0];
  const filled = [];
  const cells = [];
  s.cells.forEach((c, i) => {
    if (c === empty) return;
    filled.push(Math.floor(i / 10));
    cells.push(i);
  });
  const emptyIsBlack = /^(0,0,0,?)+$/.test(empty);
  return { filled, cells, emptyIsBlack };
}

export async function waitFor(page, what, check) {
  const deadline = Date.now() + stepLimitMs;
  let last;
  while (Date.now() < deadline) {
    try {
      last = await readScreen(page);
    } catch (e) {
      // A page starting again (a reload, a new build taking over) has no
      // context for a moment, nor a program: look again.
      if (!gone.test(String(e?.message))) throw e;
      await page.waitForTimeout(100);
      continue;
    }
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} did not show within ${stepLimitMs / 1000} s (mode ${last?.mode}, ended ${last?.ended})`);
}

export const menuBlue = '0,0,162';  // colour 0 of the text screens, (0, 0, 40)

// The title: a bright picture that has stopped changing (its fade-in done).
export async function waitForTitle(page) {
  let previous = null;
  return waitFor(page, 'the title', (s) => {
    const still = previous !== null && s.frames === previous.frames && s.lit > 0.2;
    previous = s;
    return s.mode === 'graphics' && still;
  });
}

export const isMenu = (s) => s.mode === 'graphics' && s.corner === menuBlue;

// A well with a piece falling in it, and nothing else.
export function isNewGame(s) {
  const w = wellOf(s);
  return s.mode === 'graphics' && !w.emptyIsBlack && w.filled.length === 4 && Math.max(...w.filled) < 9;
}

export async function startGame(page) {
  await page.goto(`${served.url}piledrop.html`);
  await waitForTitle(page);
  await page.keyboard.press('Enter');
  await waitFor(page, 'the menu', isMenu);
  await page.keyboard.press('Enter');  // START NEW GAME
  return waitFor(page, 'a piece falling in the well', isNewGame);
}

// K changes the key set; Esc leaves for the menu, EXIT TO DOS and Y end the
// program, which saves the setting.
export async function changeKeySetAndExit(page) {
  const before = (await readScreen(page)).marker;
  await page.keyboard.press('k');
  const after = (await waitFor(page, 'the next key set marker', (s) => s.marker !== before)).marker;
  await page.keyboard.press('Escape');
  await waitFor(page, 'the menu', isMenu);
  for (const key of ['ArrowUp', 'ArrowUp', 'Enter', 'y']) await page.keyboard.press(key);
  return { before, after };
}

// From now on the browser's storage refuses every copy of the save folder.
export function refuseStorage(page) {
  return inProgram(page, () => {
    IDBFS.syncfs = (mount, populate, done) => done(new Error('the storage refuses'));
  });
}

// The program ended by error 8, the failed save of the settings.
export async function waitForSettingsError(page) {
  await waitFor(page, 'the error exit', (s) => s.ended === '1' && s.mode === 'text');
  assert.match(await page.textContent('#console'), /Error #8: Unable to save PILEDROP\.CFG!/);
}
