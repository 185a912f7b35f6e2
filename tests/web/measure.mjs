// Figures of the web build in headless Chromium (a benchmark, not a test):
// the retrace and paint rates, and the processor time of the browser over
// 10 s on the idle menu and 10 s in play (a piece falling, no keys), of the
// page's main thread and of all its processes. The last line, "figures
// play=P menu=M", gives the main thread's share of each span in percent
// (tools/bench.sh reads it).
//   node measure.mjs [WEB_BUILD_BIN_FOLDER]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, 'package.json'))('playwright-core');
const webDir = resolve(process.argv[2] ?? join(here, '../../build-web/bin'));
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// Processor seconds of the browser started on this profile and all below it.
function browserCpuSeconds(profile) {
  const procs = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      procs.set(pid, { ppid: f[1], cpu: (Number(f[11]) + Number(f[12])) / clockTicks, cmd });
    } catch {}
  }
  const roots = [...procs].filter(([, p]) => p.cmd.includes(profile) && !p.cmd.includes('--type=')).map(([pid]) => pid);
  let total = 0;
  const seen = new Set(roots);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of procs) if (!seen.has(pid) && seen.has(p.ppid)) { seen.add(pid); grew = true; }
  }
  for (const pid of seen) total += procs.get(pid).cpu;
  return total;
}

const served = await startServer(webDir);
const profile = mkdtempSync(join(tmpdir(), 'piledrop-measure-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = context.pages()[0] ?? await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const counters = () => page.evaluate(() => ({ retraces: PD.screen.retraces, frames: PD.screen.frames, paints: PD.screen.paints, at: performance.now() }));
  const rates = (a, b) => {
    const s = (b.at - a.at) / 1000;
    return `${((b.retraces - a.retraces) / s).toFixed(2)} retraces/s, ${((b.frames - a.frames) / s).toFixed(2)} new frames/s, ${((b.paints - a.paints) / s).toFixed(2)} canvas paints/s`;
  };

  await page.goto(`${served.url}piledrop.html`);
  await page.waitForFunction(() => document.getElementById('screen').dataset.mode === 'graphics', null, { timeout: 20_000 });
  await page.waitForTimeout(2500);   // the title's fade-in
  await page.keyboard.press('Enter');
  await page.waitForTimeout(2500);   // the fade-out and the menu
  const menuStart = await counters();
  const task0 = await taskSeconds();
  const cpu0 = browserCpuSeconds(profile);
  await page.waitForTimeout(10_000);
  const cpu1 = browserCpuSeconds(profile);
  const task1 = await taskSeconds();
  const menuEnd = await counters();
  console.log(`idle menu, 10 s: ${rates(menuStart, menuEnd)}`);
  console.log(`idle menu, 10 s: page main thread busy ${(task1 - task0).toFixed(2)} s; browser processes ${(cpu1 - cpu0).toFixed(2)} s of processor time`);

  await page.keyboard.press('Enter');
  await page.waitForTimeout(3000);   // the play field fades in
  const playStart = await counters();
  const ptask0 = await taskSeconds();
  const pcpu0 = browserCpuSeconds(profile);
  await page.waitForTimeout(10_000);
  const pcpu1 = browserCpuSeconds(profile);
  const ptask1 = await taskSeconds();
  const playEnd = await counters();
  console.log(`play, 10 s: ${rates(playStart, playEnd)}; main thread busy ${(ptask1 - ptask0).toFixed(2)} s; browser processes ${(pcpu1 - pcpu0).toFixed(2)} s`);
  const share = (busy, span) => (100 * busy / span).toFixed(2);
  console.log(`figures play=${share(ptask1 - ptask0, (playEnd.at - playStart.at) / 1000)} menu=${share(task1 - task0, (menuEnd.at - menuStart.at) / 1000)}`);
} finally {
  await context.close();
  served.server.close();
  rmSync(profile, { recursive: true, force: true });
}
