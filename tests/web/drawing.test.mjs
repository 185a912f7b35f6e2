// The painter's ways of drawing give the page the same picture, pixel for
// pixel as the page shows it scaled, at a large and a small size: WebGL2
// (the colour indices and the colours as two textures) and the 2D canvas
// (only the pixels whose colour changed converted), both in the worker that
// runs the program, and the 2D canvas on the page itself where a browser
// cannot hand a canvas to a worker (the program then runs on the page). A
// lost WebGL context falls back to the 2D canvas with the same picture; and
// the 2D canvas's index of pixels by colour keeps a colour cycle right after
// the picture changed under it.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import {
  freshProfile, inProgram, isMenu, noOffscreen, served, testLimitMs, waitFor, waitForTitle, withBrowser,
} from './support.mjs';

// Until the painter has painted all it was handed, and the page has shown it.
async function settled(page) {
  await page.evaluate(() => PD.screen.settled());
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The title: a still picture (no colour cycles there).
async function titleShot(page, query) {
  await page.goto(`${served.url}piledrop.html${query}`);
  await waitForTitle(page);
  await settled(page);
  return page.locator('#screen').screenshot();
}

function sameOrFail(shots, name) {
  const [first, ...others] = Object.entries(shots);
  for (const [kind, shot] of others) {
    if (shot.equals(first[1])) continue;
    const dir = join(tmpdir(), 'piledrop-drawing');
    mkdirSync(dir, { recursive: true });
    for (const [k, s] of Object.entries(shots)) writeFileSync(join(dir, `${name}-${k}.png`), s);
    assert.fail(`${kind} differs from ${first[0]} (all in ${dir})`);
  }
}

// A worker that cannot start (its script fails at once): the page then runs
// the program, and paints, itself, though it gave the worker its canvas.
function brokenWorker() {
  const Real = window.Worker;
  window.Worker = function () { return new Real('not-a-worker.js'); };
}
async function breakWorkers(page) {
  await page.route('**/not-a-worker.js', (r) => r.fulfill({ body: 'throw new Error("this worker cannot start")',
                                                          contentType: 'text/javascript' }));
  await page.addInitScript(brokenWorker);
}

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('the painter\'s ways of drawing', { concurrency: true }, () => {
  for (const viewport of [{ width: 1400, height: 1100 }, { width: 530, height: 470 }]) {
    test(`WebGL2, the worker's 2D canvas and the page's own 2D canvas (no OffscreenCanvas, or a worker that failed) draw the same picture at ${viewport.width} x ${viewport.height}`,
      { timeout: testLimitMs }, async () => {
        const shots = {};
        await withBrowser(freshProfile(), async (page) => {
          shots.webgl2 = await titleShot(page, '?drawing=webgl2');
          assert.deepEqual(await page.evaluate(() => [PD.screen.drawing(), PD.screen.inWorker()]), ['webgl2', true]);
          shots.canvas = await titleShot(page, '?drawing=canvas');
          assert.deepEqual(await page.evaluate(() => [PD.screen.drawing(), PD.screen.inWorker()]), ['canvas', true]);
        }, { viewport });
        await withBrowser(freshProfile(), async (page) => {
          // As players get it: WebGL2 where a graphics card draws it, else the
          // 2D canvas (here WebGL2 may be the processor's).
          shots.default = await titleShot(page, '');
          const software = await inProgram(page, () => {
            const gl = new OffscreenCanvas(1, 1).getContext('webgl2');
            const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
            return !gl || /SwiftShader|llvmpipe|softpipe|Software/i.test(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
          });
          assert.deepEqual(await page.evaluate(() => [PD.screen.drawing(), PD.screen.inWorker()]),
                           [software ? 'canvas' : 'webgl2', true]);
        }, { viewport });
        await withBrowser(freshProfile(), async (page) => {
          await page.addInitScript(noOffscreen);
          shots.page = await titleShot(page, '');
          assert.deepEqual(await page.evaluate(() => [PD.screen.drawing(), PD.screen.inWorker()]), ['canvas', false]);
        }, { viewport });
        await withBrowser(freshProfile(), async (page) => {
          await breakWorkers(page);
          shots.failedWorker = await titleShot(page, '');
          assert.deepEqual(await page.evaluate(() => [PD.screen.drawing(), PD.screen.inWorker(), typeof PDProgram]),
                           ['canvas', false, 'object']);
        }, { viewport, serviceWorkers: 'block' });
        sameOrFail(shots, `title-${viewport.width}`);
      });
  }

  // The menu's colours cycle over a still picture: the 2D canvas paints only
  // the pixels of the colours that changed. Its index of those pixels must
  // follow the picture: after each move of the cursor (rows changed, then
  // only colours again) the canvas holds exactly the picture it was handed.
  test('the 2D canvas follows the picture through colour cycles and changed rows', { timeout: testLimitMs }, async () => {
    for (const init of [null, noOffscreen]) {
      await withBrowser(freshProfile(), async (page) => {
        if (init) await page.addInitScript(init);
        await page.goto(`${served.url}piledrop.html?drawing=canvas`);
        await waitForTitle(page);
        await page.keyboard.press('Enter');
        await waitFor(page, 'the menu', isMenu);
        const inWorker = await page.evaluate(() => PD.screen.inWorker());
        for (const key of ['ArrowDown', 'ArrowDown', 'ArrowUp']) {
          await page.keyboard.press(key);
          await page.waitForTimeout(300);  // colour cycles over the new picture
          // Nothing more handed over for a moment: what was handed, and painted.
          const handed = await inProgram(page, async () => {
            PDProgram.screen.heldRetrace = PDProgram.screen.retrace;
            PDProgram.screen.retrace = () => {};
            await PDProgram.screen.settled();
            return Array.from(PDProgram.screen.picture());
          });
          const painted = await inProgram(page, () =>
            Array.from(PDProgram.screen.painter.drawer.context.getImageData(0, 0, 320, 200).data));
          await inProgram(page, () => { PDProgram.screen.retrace = PDProgram.screen.heldRetrace; });
          let wrong = 0;
          for (let i = 0; i < painted.length; i += 4) {
            if (painted[i] !== handed[i] || painted[i + 1] !== handed[i + 1] || painted[i + 2] !== handed[i + 2]) ++wrong;
          }
          assert.equal(wrong, 0, `pixels that differ after ${key} (${inWorker ? 'in the worker' : 'on the page'})`);
        }
      }, { viewport: { width: 1000, height: 800 } });
    }
  });

  test('a lost WebGL context leaves the 2D canvas drawing the same picture', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      const before = await titleShot(page, '?drawing=webgl2');
      await inProgram(page, () => PDProgram.screen.painter.drawer.gl.getExtension('WEBGL_lose_context').loseContext());
      await page.waitForFunction(() => PD.screen.drawing() === 'canvas');
      await settled(page);
      assert.ok(before.equals(await page.locator('#screen').screenshot()), 'the same picture after the loss');
      // And it goes on drawing: the menu after a key.
      const paints = await page.evaluate(() => PD.screen.settled());
      await page.keyboard.press('Enter');
      await page.waitForFunction(async (n) => await PD.screen.settled() > n + 10, paints);
    }, { viewport: { width: 1000, height: 800 } });
  });
});
