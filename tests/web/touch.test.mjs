// The page on a phone: a touch screen of a phone's size, no keyboard. Taps
// on the touch bar leave the title, start a game, move, rotate and drop the
// piece, a held button repeats, and a name is typed through the phone's own
// keyboard (its text field). On a desktop with a mouse the bar never shows;
// the full-screen button is there on both. Run through run-browser-test.mjs.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  freshProfile, inProgram, isMenu, isNewGame, openBrowser, readScreen, served, testLimitMs, waitFor, waitForTitle,
  waitInProgram, wellOf, withBrowser,
} from './support.mjs';

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

const columnsOf = (s) => wellOf(s).cells.map((i) => i % 10);
const keyWait = (page) => page.evaluate(() => PD.keyWait);
const waitForKeyWait = (page, kind) => page.waitForFunction((k) => PD.keyWait === k, kind, { timeout: 20_000 });

// A finger on a button for a while (a tap is page.tap).
async function holdButton(page, name, ms) {
  const box = await page.locator(`[data-touch="${name}"]`).boundingBox();
  const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A scoreboard of ten places at 0, so that any game that ends makes the list.
async function emptyScoreboard(page) {
  await page.goto(`${served.url}piledrop.html`);
  await waitInProgram(page, () => typeof FS !== 'undefined' && FS.analyzePath('/save').exists);
  await inProgram(page, () => new Promise((resolve, reject) => {
    const names = new Uint8Array(330).fill(46);
    for (let line = 0; line < 11; ++line) names.set([13, 13], line * 30 + 28);
    names[300] = 36;
    FS.writeFile('/save/PILEDROP.HI1', names);
    FS.writeFile('/save/PILEDROP.HI2', new Uint8Array(44));
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
}

// Side by side: each test has a browser and a profile of its own, and
// waits mostly on the game's own pace.
describe('the page on a phone and on a desktop', { concurrency: true }, () => {
  test('taps play the game and type a name on a phone', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await emptyScoreboard(page);
      await page.reload();
      await waitForTitle(page);
      assert.ok(await page.isVisible('[data-touch="ok"]'), 'the touch bar shows on a touch screen');
      await page.tap('[data-touch="ok"]');
      await waitFor(page, 'the menu', isMenu);
      assert.deepEqual(await page.locator('#touch-move button').allTextContents(), ['▲', '▼'], 'the menu\'s cursor keys');
      await page.tap('[data-touch="ok"]');  // START NEW GAME
      const first = await waitFor(page, 'a piece falling in the well', isNewGame);
      assert.equal(await keyWait(page), 0);

      await page.tap('[data-touch="left"]');
      const moved = await waitFor(page, 'the piece one column to the left', (s) =>
        Math.min(...columnsOf(s)) === Math.min(...columnsOf(first)) - 1);

      // The shape as the set of cells relative to its top left corner; the
      // square looks the same turned.
      const shape = (s) => {
        const cells = wellOf(s).cells;
        const top = Math.min(...cells.map((i) => Math.floor(i / 10))), left = Math.min(...cells.map((i) => i % 10));
        return cells.map((i) => `${Math.floor(i / 10) - top},${(i % 10) - left}`).sort().join(' ');
      };
      const square = shape(moved) === '0,0 0,1 1,0 1,1';
      await page.tap('[data-touch="turn"]');
      if (!square) await waitFor(page, 'the piece turned', (s) => isNewGame(s) && shape(s) !== shape(moved));

      // Held, the button repeats as a held key does: the piece goes on to the wall.
      await holdButton(page, 'right', 1500);
      const atWall = await readScreen(page);
      assert.equal(Math.max(...columnsOf(atWall)), 9, 'a held right moves the piece to the wall');

      await page.tap('[data-touch="drop"]');
      await waitFor(page, 'the dropped piece at the bottom and the next piece', (s) => {
        const w = wellOf(s);
        return w.filled.length === 8 && w.filled.includes(17) && Math.min(...w.filled) < 9;
      });

      // Drops pile the pieces up to the top: game over, and a score of 0 makes the list.
      // The last drop ends the game between a look and a tap: the bar then
      // hides its drop button, and the tap that finds none is no fault.
      for (let i = 0; i < 80 && (await keyWait(page)) === 0; ++i) {
        try {
          await page.tap('[data-touch="drop"]', { timeout: 5000 });
        } catch (e) {
          if ((await keyWait(page)) === 0) throw e;
          break;
        }
        await page.waitForTimeout(250);
      }
      await waitForKeyWait(page, 4);  // the game-over banner
      await page.tap('[data-touch="ok"]');
      await waitForKeyWait(page, 5);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'name-keys', 'the phone keyboard opens');

      // Typed, then corrected by the keyboard (the word replaced), then Enter.
      await page.keyboard.insertText('Adx');
      await page.evaluate(() => {
        const field = document.getElementById('name-keys');
        field.value = 'Ada';
        field.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
      });
      await page.keyboard.insertText(' 7');
      await page.waitForTimeout(300);
      await page.dispatchEvent('#name-keys', 'keydown', { key: 'Enter', code: '' });
      await waitForKeyWait(page, 4);  // the top ten
      const names = await inProgram(page, () => String.fromCharCode(...FS.readFile('/save/PILEDROP.HI1').subarray(0, 30)));
      assert.equal(names, `Ada 7${'.'.repeat(23)}\r\r`);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'name-keys', 'the keyboard closes');
    }, phone);
  });

  // A box's distance to another box, 0 when they touch or overlap.
  function apart(a, b) {
    const dx = Math.max(0, b.x - (a.x + a.width), a.x - (b.x + b.width));
    const dy = Math.max(0, b.y - (a.y + a.height), a.y - (b.y + b.height));
    return Math.hypot(dx, dy);
  }
  const finger = 44;  // CSS px: the least size of a button a finger aims at

  test('the bar in play fits phones upright and sideways, a finger\'s size, the moves apart from the rest', { timeout: testLimitMs }, async () => {
    for (const [width, height] of [[390, 844], [844, 390], [360, 640], [640, 360]]) {
      const at = `at ${width} x ${height}`;
      await withBrowser(freshProfile(), async (page) => {
        await page.goto(`${served.url}piledrop.html`);
        await waitForTitle(page);
        // The bar as it is in play (the title's shows only OK).
        await page.evaluate(() => PD.setKeyWait(0));
        const box = await page.locator('#screen').boundingBox();
        assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3 ${at}`);
        if (width === 390 || width === 844) {
          assert.ok(width < height ? box.width >= width - 1 : box.height >= height - 1, `as large as it can be ${at}`);
        }
        const boxes = {};
        for (const name of ['left', 'right', 'turn', 'drop', 'esc', 'help', 'sound', 'keys']) {
          const b = await page.locator(`[data-touch="${name}"]`).boundingBox();
          assert.ok(b !== null && (b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height), `${name} on the screen ${at}`);
          assert.ok(b.width >= finger && b.height >= finger, `${name} is ${b.width} x ${b.height} ${at}`);
          boxes[name] = b;
        }
        const full = await page.locator('#full-screen').boundingBox();
        assert.ok(full.height >= finger, `the full-screen button is ${full.width} x ${full.height} ${at}`);
        // A thumb that slips off a move must not leave the game or change a setting.
        for (const move of ['left', 'right', 'turn', 'drop']) {
          for (const other of ['esc', 'help', 'sound', 'keys']) {
            const d = apart(boxes[move], boxes[other]);
            assert.ok(d >= finger, `${move} is ${d.toFixed(0)} px from ${other} ${at}`);
          }
        }
        // Upright, the height under the picture goes to the buttons: no band
        // across the screen without one, but the one that keeps the moves apart.
        if (width < height) {
          const buttons = await page.locator('button').evaluateAll((all) => all
            .filter((b) => b.offsetParent !== null)
            .map((b) => { const r = b.getBoundingClientRect(); return [r.top, r.bottom]; })
            .sort((p, q) => p[0] - q[0]));
          let reached = box.y + box.height, widest = 0;
          for (const [top, bottom] of buttons) {
            widest = Math.max(widest, top - reached);
            reached = Math.max(reached, bottom);
          }
          widest = Math.max(widest, height - reached);
          assert.ok(widest <= 2 * finger, `${widest.toFixed(0)} px across the screen without a button ${at}`);
        }
        assert.equal(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight].join()),
          `${width},${height}`, `nothing to scroll ${at}`);
        // The menu's bar, with the page's other buttons, fits as well.
        await page.evaluate(() => PD.setKeyWait(1));
        const outside = await page.locator('button').evaluateAll((all, [w, h]) => all
          .filter((b) => b.offsetParent !== null)
          .map((b) => [b.textContent, b.getBoundingClientRect()])
          .filter(([, r]) => r.left < 0 || r.top < 0 || r.right > w || r.bottom > h || r.height < 44)
          .map(([text]) => text), [width, height]);
        assert.deepEqual(outside, [], `buttons off the screen or too small in the menu ${at}`);
      }, { ...phone, viewport: { width, height } });
    }
  });

  test('in play the bar\'s Sound and Keys give the keystrokes of the keyboard\'s F and K', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await page.goto(`${served.url}piledrop.html`);
      await waitForTitle(page);
      assert.equal(await page.isVisible('[data-touch="sound"]'), false, 'only in play');
      await page.tap('[data-touch="ok"]');
      await waitFor(page, 'the menu', isMenu);
      await page.tap('[data-touch="ok"]');  // START NEW GAME
      const game = await waitFor(page, 'a piece falling in the well', isNewGame);
      await inProgram(page, () => {
        self.made = [];
        PDProgram.keys.watch = (pairs) => { for (let i = 0; i < pairs.length; i += 2) self.made.push([pairs[i], pairs[i + 1]]); };
      });
      const made = async (count) => {
        await waitInProgram(page, (n) => self.made.length >= n, count);
        return inProgram(page, () => self.made.splice(0));
      };
      await page.tap('[data-touch="sound"]');
      await page.tap('[data-touch="keys"]');
      const tapped = await made(2);
      await waitFor(page, 'the next key set marker', (s) => s.marker !== game.marker);
      await page.keyboard.press('f');
      await page.keyboard.press('k');
      const typed = await made(2);
      assert.deepEqual(tapped, typed, 'the same keystrokes as the keyboard\'s');
      assert.deepEqual(tapped, [[33, 'f'.charCodeAt(0)], [37, 'k'.charCodeAt(0)]]);
    }, phone);
  });

  test('on a desktop no touch bar; the full-screen button shows its state', { timeout: testLimitMs }, async () => {
    await withBrowser(freshProfile(), async (page) => {
      await page.goto(`${served.url}piledrop.html`);
      await waitForTitle(page);
      assert.equal(await page.locator('.touch-bar').evaluateAll((bars) => bars.filter((b) => b.offsetParent).length), 0);
      const button = page.locator('#full-screen');
      await button.click();
      await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
      // The button follows the page's full-screen event, which comes a moment
      // after the element is full screen.
      await page.waitForFunction(() => document.getElementById('full-screen').getAttribute('aria-pressed') === 'true');
      assert.equal(await button.getAttribute('aria-pressed'), 'true');
      assert.equal(await button.textContent(), 'Leave full screen');
      await page.keyboard.press('Enter');  // keys still go to the game, not to the button
      await waitFor(page, 'the menu', isMenu);
      await button.click();
      await page.waitForFunction(() => document.fullscreenElement === null);
      await page.waitForFunction(() => document.getElementById('full-screen').getAttribute('aria-pressed') === 'false');
      assert.equal(await button.textContent(), 'Full screen');
    });
  });
});
