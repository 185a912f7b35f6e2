// The pictures of the page on a phone for the README (not a test): the web
// build in headless Chromium on a phone-sized touch screen, upright and
// sideways, a game started and a piece moved with taps on the touch bar.
//   node phone-screenshots.mjs [WEB_BUILD_BIN_FOLDER]   writes docs/screenshots/phone-*.png
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, 'package.json'))('playwright-core');
const webDir = resolve(process.argv[2] ?? join(here, '../../build-web/bin'));
const out = join(here, '../../docs/screenshots');
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();

async function shoot(served, name, width, height) {
  const profile = mkdtempSync(join(tmpdir(), 'piledrop-phone-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true,
    viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const keyWait = (kind) => page.waitForFunction((k) => PD.keyWait === k, kind, { timeout: 20_000 });
    await page.goto(`${served.url}piledrop.html`);
    await page.waitForFunction(() => document.getElementById('screen').dataset.mode === 'graphics');
    await page.waitForTimeout(2500);  // the title's fade-in
    await page.tap('[data-touch="ok"]');
    await keyWait(1);
    await page.waitForTimeout(1500);
    await page.tap('[data-touch="ok"]');  // START NEW GAME
    await keyWait(0);
    await page.waitForTimeout(1500);
    await page.tap('[data-touch="left"]');
    await page.tap('[data-touch="turn"]');
    await page.waitForTimeout(400);
    await page.screenshot({ path: join(out, `${name}.png`) });
    console.log(`wrote docs/screenshots/${name}.png`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const served = await startServer(webDir);
try {
  await shoot(served, 'phone-upright', 390, 844);
  await shoot(served, 'phone-sideways', 844, 390);
} finally {
  served.server.close();
}
