// The page hands the game its key events as they came, and the game's own
// key composer makes the PC's keystrokes of them: the shared key cases
// (tests/support/front_doors/keys.txt, which the window's and the
// simulator's tests read too) give the same keystrokes here. And the page
// draws the PC's own text screen: the shared console cases leave the same
// cells as on the window's screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { freshProfile, inProgram, served, testLimitMs, waitForTitle, waitInProgram, withBrowser } from './support.mjs';

const fixtures = new URL('../support/front_doors/', import.meta.url);

// \r \n \b \xNN, and \{N} for N times the next one.
function unescaped(s) {
  let out = '';
  let times = 1;
  for (let i = 0; i < s.length; ++i) {
    let one = s[i];
    if (s[i] === '\\' && i + 1 < s.length) {
      const e = s[++i];
      if (e === '{') {
        const end = s.indexOf('}', i);
        times = Number(s.slice(i + 1, end));
        i = end;
        continue;
      }
      if (e === 'x') {
        one = String.fromCharCode(parseInt(s.slice(i + 1, i + 3), 16));
        i += 2;
      } else {
        one = { r: '\r', n: '\n', b: '\b' }[e] ?? e;
      }
    }
    out += one.repeat(times);
    times = 1;
  }
  return out;
}

function caseLines(name) {
  return readFileSync(new URL(name, fixtures), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split(' | '));
}

const words = (s) => s.split(' ').filter(Boolean);

const keyCases = caseLines('keys.txt').map(([what, presses, keys]) => ({
  what,
  presses: words(presses).map((press) => {
    const p = { shift: false, altGr: false, numLock: false };
    for (let m; (m = /^(Shift|AltGr|NumLock)\+/.exec(press)); press = press.slice(m[0].length)) {
      p[{ Shift: 'shift', AltGr: 'altGr', NumLock: 'numLock' }[m[1]]] = true;
    }
    const equals = press.indexOf('=');
    p.code = equals < 0 ? press : press.slice(0, equals);
    // A key without text: a dead key, or a named key value.
    p.key = equals < 0 ? (/^(Key|Digit|Equal)/.test(p.code) ? 'Dead' : p.code) : unescaped(press.slice(equals + 1));
    return p;
  }),
  keys: words(keys).map((k) => k.split('/').map(Number)),
}));

const consoleCases = caseLines('console.txt').map(([what, writes, cells]) => ({
  what,
  writes: words(writes).map((w) => [parseInt(w.slice(0, w.indexOf(':')), 16), unescaped(w.slice(w.indexOf(':') + 1))]),
  cells: words(cells).map((c) => {
    const [, row, column, code, attribute] = /^(\d+),(\d+)=(.*)\/([0-9a-f]{2})$/.exec(c);
    return { row: Number(row), column: Number(column), code: unescaped(code).charCodeAt(0), attribute: parseInt(attribute, 16) };
  }),
}));

test('the shared key cases make the same keystrokes in the page', { timeout: testLimitMs }, async () => {
  await withBrowser(freshProfile(), async (page) => {
    await page.goto(`${served.url}piledrop.html`);
    await waitForTitle(page);
    // The keystrokes the program makes, as it makes them.
    await inProgram(page, () => {
      PDProgram.keys.seen = [];
      PDProgram.keys.watch = (pairs) => {
        for (let i = 0; i < pairs.length; i += 2) PDProgram.keys.seen.push([pairs[i], pairs[i + 1]]);
      };
    });
    const made = [];
    for (const { presses } of keyCases) {
      await page.evaluate(async (list) => {
        for (const p of list) {
          const init = { code: p.code, key: p.key, shiftKey: p.shift, modifierAltGraph: p.altGr,
                         modifierNumLock: p.numLock, bubbles: true, cancelable: true };
          document.body.dispatchEvent(new KeyboardEvent('keydown', init));
          document.body.dispatchEvent(new KeyboardEvent('keyup', init));
        }
        // The program takes them at its next turn.
        await new Promise((done) => setTimeout(done, 150));
      }, presses);
      made.push(await inProgram(page, () => PDProgram.keys.seen.splice(0)));
    }
    keyCases.forEach(({ what, keys }, i) => assert.deepEqual(made[i], keys, what));

    // The browser's own key presses, on a keyboard with NumLock off: keypad 7
    // is Home, and with Shift it types its digit, as the PC's did.
    for (const key of ['Numpad7', 'Shift+Numpad7', 'KeyA', 'ArrowDown']) await page.keyboard.press(key);
    await waitInProgram(page, () => PDProgram.keys.seen.length >= 4, null, 5_000).catch(() => {});
    assert.deepEqual(await inProgram(page, () => PDProgram.keys.seen), [[71, 0], [71, 55], [30, 97], [80, 0]]);
  });
});

test('the page shows the PC text screen the window shows', { timeout: testLimitMs }, async () => {
  await withBrowser(freshProfile(), async (page) => {
    await page.goto(`${served.url}piledrop.html`);
    await waitForTitle(page);
    for (const { what, writes, cells } of consoleCases) {
      await inProgram(page, (list) => {
        const buffer = Module._pd_page_text_buffer();
        // A fresh screen in the normal colours, then the case's writes.
        Module._pd_page_clear_text();
        for (const [attribute, bytes] of list) {
          for (let i = 0; i < bytes.length; ++i) HEAPU8[buffer + i] = bytes.charCodeAt(i);
          Module._pd_page_write_text(bytes.length, attribute);
        }
      }, writes);
      const shown = await page.evaluate(async (cells) => {
        // Everything the program sent taken, then drawn.
        await PD.screen.settled();
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const lines = Array.from(document.querySelectorAll('#console > div'), (line) => Array.from(line.textContent));
        return cells.map(({ row, column }) => {
          const runs = document.querySelectorAll('#console > div')[row].children;
          let at = 0;
          for (const run of runs) {
            const length = Array.from(run.textContent).length;
            if (column < at + length) return { ch: lines[row][column], colour: run.style.color, ground: run.style.backgroundColor };
            at += length;
          }
          return null;
        });
      }, cells);
      const colours = await page.evaluate(() => PD.console.colours);
      const css = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5, 7), 16)})`;
      cells.forEach((cell, i) => {
        const where = `${what}: cell ${cell.row},${cell.column}`;
        assert.ok(shown[i], where);
        assert.equal(shown[i].ch, pcCharacter(cell.code), where);
        assert.equal(shown[i].colour, css(colours[cell.attribute & 15]), where);
        assert.equal(shown[i].ground, css(colours[cell.attribute >> 4]), where);
      });
    }
  });
});

// The sign the PC's text screen shows for the codes the cases use.
function pcCharacter(code) {
  const signs = { 0x00: ' ', 0x01: '\u263a', 0x02: '\u263b', 0x82: '\u00e9', 0xdb: '\u2588', 0xff: '\u00a0' };
  return signs[code] ?? String.fromCharCode(code);
}
