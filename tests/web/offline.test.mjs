// The page installable and offline: Chromium finds it installable as an
// app, and after the first visit it starts without the network (the server
// stopped, the browser offline), and a setting changed there lasts. A new build replaces the kept one at the next start,
// whole: a build whose files do not match what its worker names is never
// taken, and the page then goes on with the old build. Run through
// run-browser-test.mjs.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { describeBuild, writeWorker } from '../../tools/web/offline_files.mjs';
import { startServer } from '../../tools/web/static_server.mjs';
import {
  freshProfile, isMenu, isNewGame, openBrowser, readScreen, testLimitMs, waitFor, waitForTitle,
} from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const workerSource = join(here, '../../src/sys/web/sw.js');

// A copy of the build for each test ({ folder, server }), served on a port
// of its own that the test may stop and start again (the same port: the
// page's address, so its worker and storage). The tests run side by side,
// each on its own copy.
const copies = [];
function copyBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'piledrop-offline-'));
  cpSync(process.env.PILEDROP_WEB_DIR, folder, { recursive: true });
  const copy = { folder, server: null };
  copies.push(copy);
  return copy;
}
after(() => {
  for (const copy of copies) {
    if (copy.server !== null) stopServing(copy);
    rmSync(copy.folder, { recursive: true, force: true });
  }
});

// The copy served on a port (0: any free one), anew if it was served already.
async function serve(copy, port) {
  if (copy.server !== null) stopServing(copy);
  const s = await startServer(copy.folder, port);
  copy.server = s.server;
  return s.url;
}
function stopServing(copy) {
  copy.server.closeAllConnections();
  copy.server.close();
  copy.server = null;
}

async function startPlaying(page) {
  await waitForTitle(page);
  await page.keyboard.press('Enter');
  await waitFor(page, 'the menu', isMenu);
  await page.keyboard.press('Enter');
  return waitFor(page, 'a piece falling in the well', isNewGame);
}

// What the page is answered now: every file of the build, hashed in the page.
function servedBuild(page, names) {
  return page.evaluate(async (files) => {
    const hex = (d) => [...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const hashes = {};
    for (const name of files) {
      const body = await (await fetch(name)).arrayBuffer();
      hashes[name] = hex(await crypto.subtle.digest('SHA-256', body));
    }
    return { hashes, caches: await caches.keys(), controlled: navigator.serviceWorker.controller !== null };
  }, names);
}

// The worker asked to look for a new build; resolves once it has been
// taken (installed, waiting) or refused.
function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((r) => registration.addEventListener('updatefound', () => r(registration.installing), { once: true }));
    await registration.update();
    const worker = await found;
    while (worker.state === 'installing') await new Promise((r) => worker.addEventListener('statechange', r, { once: true }));
    return worker.state;
  });
}

// The first visit: the page started, and its build kept by its worker.
async function firstVisit(page, base, build) {
  await page.goto(`${base}piledrop.html`);
  await waitForTitle(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction((name) => caches.has(name), `piledrop-${build.version}`);
}

// The next start: the page (still of the old build) asks the waiting one
// to take over once it has loaded all it needs, and starts again on it, by
// itself: two starts of the page for the one reload. Nothing is fetched in
// the page meanwhile (a fetch to the old build's worker as it is being
// stopped would start it again, and hold the take-over back for as long as
// it is kept busy). Resolves to what the page is served then.
async function startAgainOn(page, build) {
  let starts = 0;
  const started = (frame) => { if (frame === page.mainFrame()) ++starts; };
  page.on('framenavigated', started);
  try {
    await page.reload();
    const deadline = Date.now() + 15_000;
    while (starts < 2 && Date.now() < deadline) await page.waitForTimeout(50);
  } finally {
    page.off('framenavigated', started);
  }
  assert.equal(starts, 2, 'the page started again by itself at its first start after the new build came');
  for (;;) {
    try {
      await page.waitForLoadState('load');
      return await servedBuild(page, Object.keys(build.files));
    } catch (e) {
      // Its context gone for a moment: the page is still starting again.
      if (!/context was destroyed|navigat/i.test(String(e?.message))) throw e;
    }
  }
}

// Side by side: each test has a browser, a profile and a copy of the build
// of its own, and waits mostly on the game's own pace.
describe('the page installed and offline', { concurrency: true }, () => {
  test('after the first visit the page starts offline; a new build is taken whole at the next start',
    { timeout: testLimitMs * 2 }, async () => {
      const copy = copyBuild();
      const folder = copy.folder;
      const base = await serve(copy, 0);
      const port = Number(new URL(base).port);
      const first = describeBuild(folder);
      const profile = freshProfile();
      const faults = [];
      let b = await openBrowser(profile, { base });
      try {
        let page = b.page;
        await firstVisit(page, base, first);
        // The browser would install it as an app.
        const cdp = await b.context.newCDPSession(page);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.equal(manifest.url, `${base}piledrop.webmanifest`);
        assert.deepEqual(manifest.errors, []);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        await cdp.detach();

        // Offline: no server, no network.
        stopServing(copy);
        await b.context.setOffline(true);
        await page.reload();
        const game = await startPlaying(page);
        const kept = await servedBuild(page, Object.keys(first.files));
        assert.ok(kept.controlled, 'the page is answered by its worker');
        assert.deepEqual(kept.hashes, first.files, 'every file is the first build\'s');
        // A setting changed offline lasts.
        await page.keyboard.press('k');
        const chosen = (await waitFor(page, 'the next key set marker', (s) => s.marker !== game.marker)).marker;
        await page.reload();
        assert.equal((await startPlaying(page)).marker, chosen, 'the key set chosen offline is kept');

        // The browser started again, online (its offline emulation stays
        // behind with the old session): the page is still the first build's.
        await serve(copy, port);
        faults.push(...b.faults);
        await b.context.close();
        b = await openBrowser(profile, { base });
        page = b.page;
        await page.goto(`${base}piledrop.html`);
        await waitForTitle(page);

        // A build changed under its worker (the style sheet is not the one the
        // worker names): refused, and the page goes on with the first build.
        const css = join(folder, 'piledrop.css');
        writeFileSync(css, `${readFileSync(css, 'utf8')}\n/* the second build */\n`);
        writeWorker(workerSource, folder);
        const second = describeBuild(folder);
        writeFileSync(css, `${readFileSync(css, 'utf8')}/* changed again while the worker installs */\n`);
        assert.equal(await lookForUpdate(page), 'redundant', 'a build that does not match its worker is refused');
        await page.reload();
        await waitForTitle(page);
        const stayed = await servedBuild(page, Object.keys(first.files));
        assert.deepEqual(stayed.hashes, first.files, 'still the first build, whole');
        assert.deepEqual(stayed.caches, [`piledrop-${first.version}`]);

        // The second build as it should be: waiting, then taken at the next start.
        writeFileSync(css, `${readFileSync(css, 'utf8').split('/* changed again')[0]}`);
        assert.deepEqual(describeBuild(folder), second);
        assert.equal(await lookForUpdate(page), 'installed', 'the new build waits for the next start');
        assert.deepEqual((await servedBuild(page, Object.keys(first.files))).hashes, first.files,
          'the open page keeps its own build');
        const served = await startAgainOn(page, second);
        assert.deepEqual(served?.hashes, second.files, 'the page started again on the new build');
        await waitForTitle(page);
        const taken = await servedBuild(page, Object.keys(second.files));
        assert.deepEqual(taken.hashes, second.files, 'every file is the second build\'s');
        assert.deepEqual(taken.caches, [`piledrop-${second.version}`], 'the first build\'s cache is gone');
        assert.equal((await readScreen(page)).mode, 'graphics');
      } finally {
        await b.context.close();
      }
      assert.deepEqual([...faults, ...b.faults], []);
    });

  // A new build in a copy's folder: its style sheet changed, and a worker naming it.
  function nextBuild(folder, mark) {
    const css = join(folder, 'piledrop.css');
    writeFileSync(css, `${readFileSync(css, 'utf8')}\n/* ${mark} */\n`);
    return writeWorker(workerSource, folder);
  }

  test('while two pages stay open, new builds keep only the running build and the one waiting', { timeout: testLimitMs * 2 }, async () => {
    const copy = copyBuild();
    const base = await serve(copy, 0);
    const first = describeBuild(copy.folder);
    const b = await openBrowser(freshProfile(), { base });
    try {
      const page = b.page;
      await firstVisit(page, base, first);
      const other = await b.context.newPage();
      await other.goto(`${base}piledrop.html`);
      await waitForTitle(other);

      let latest = null;
      for (let build = 2; build <= 7; ++build) {
        latest = nextBuild(copy.folder, `build ${build}`);
        assert.equal(await lookForUpdate(page), 'installed', `build ${build} waits`);
        const now = await servedBuild(page, Object.keys(first.files));
        assert.deepEqual(now.caches.sort(), [`piledrop-${first.version}`, `piledrop-${latest.version}`].sort(),
          `after build ${build}: the running build's cache and the waiting one's`);
        assert.deepEqual(now.hashes, first.files, 'the open pages keep their own build, whole');
      }
      assert.deepEqual((await servedBuild(other, Object.keys(first.files))).hashes, first.files);

      // The other page closed, the next start takes the last build, whole,
      // and only its cache stays.
      await other.close();
      assert.deepEqual((await startAgainOn(page, latest))?.hashes, latest.files, 'the page started again on the last build');
      await waitForTitle(page);
      assert.deepEqual((await servedBuild(page, Object.keys(latest.files))).caches, [`piledrop-${latest.version}`]);
    } finally {
      await b.context.close();
    }
    assert.deepEqual(b.faults, []);
  });
});
