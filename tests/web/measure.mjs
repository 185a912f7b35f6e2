// Figures of the web build in headless Chromium at 1280 x 960 (a benchmark,
// not a test): the retrace and paint rates, and the processor time of the
// browser over 10 s on the idle menu and 10 s in play (a piece falling, no
// keys): of the page's main thread (the busy time of its tasks, and all its
// processor time), of its dedicated workers (the one that runs the program;
// in a build that runs it on the page, the one that paints), of its GPU
// process (here Chromium's software one, so what a machine without a
// graphics card pays) and of all its processes. QUERY is added to the
// page's address (?drawing=webgl2). The last line, "figures play=P menu=M
// gpuplay=... gpumenu=... threadplay=... threadmenu=... workerplay=...
// workermenu=... allplay=... allmenu=...", gives each share of each span in
// percent (tools/bench.sh reads it).
//   node measure.mjs [WEB_BUILD_BIN_FOLDER [QUERY]]
// With --bare, the bare pages of bare-page/ instead (the yardsticks: what a
// page pays that does only what the game's page must on the idle menu), each
// over 10 s; the last line is "figures timer=T colours=C frames=F offmain=O
// gputimer=... workertimer=... threadtimer=..." (each for every page) in
// the same way.
//   node measure.mjs --bare
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, 'package.json'))('playwright-core');
const bare = process.argv[2] === '--bare';
const webDir = bare ? join(here, 'bare-page') : resolve(process.argv[2] ?? join(here, '../../build-web/bin'));
const query = bare ? '' : process.argv[3] ?? '';
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
const clockTicks = Number(execFileSync('getconf', ['CLK_TCK']).toString());
const spanMs = 10_000;

// The processes of the browser started on this profile and all below it.
function browserProcesses(profile) {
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
  return [...seen].map((pid) => ({ pid, ...procs.get(pid) }));
}

// Processor seconds of the browser's processes (only of its GPU process,
// with gpu set).
function browserCpuSeconds(processes, gpu = false) {
  let total = 0;
  for (const p of processes) if (!gpu || p.cmd.includes('--type=gpu-process')) total += p.cpu;
  return total;
}

// Processor seconds, from the scheduler's count in ns, of threads of the
// browser's page processes: their main threads (main set), or the pages'
// dedicated workers.
function threadCpuSeconds(processes, main) {
  let total = 0;
  for (const p of processes.filter((q) => q.cmd.includes('--type=renderer'))) {
    let threads = [];
    try {
      threads = readdirSync(`/proc/${p.pid}/task`);
    } catch {}
    for (const tid of threads) {
      try {
        const isMain = tid === p.pid;
        if (main !== isMain) continue;
        if (!main && !readFileSync(`/proc/${p.pid}/task/${tid}/comm`, 'utf8').startsWith('DedicatedWorker')) continue;
        total += Number(readFileSync(`/proc/${p.pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
      } catch {}
    }
  }
  return total;
}

const served = await startServer(webDir);

// A fresh browser on a fresh profile for body(page, span), where span(name)
// measures spanMs and gives { main, thread, worker, gpu, all } in percent of
// the span: main the main thread's tasks (the DevTools protocol's task
// duration), thread all the main thread's processor time.
async function inBrowser(body) {
  const profile = mkdtempSync(join(tmpdir(), 'piledrop-measure-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, viewport: { width: 1280, height: 960 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const span = async () => {
      const t0 = performance.now(), task0 = await taskSeconds();
      const p0 = browserProcesses(profile);
      const cpu0 = browserCpuSeconds(p0), gpu0 = browserCpuSeconds(p0, true);
      const thread0 = threadCpuSeconds(p0, true), worker0 = threadCpuSeconds(p0, false);
      await page.waitForTimeout(spanMs);
      const p1 = browserProcesses(profile);
      const cpu1 = browserCpuSeconds(p1), gpu1 = browserCpuSeconds(p1, true);
      const thread1 = threadCpuSeconds(p1, true), worker1 = threadCpuSeconds(p1, false);
      const task1 = await taskSeconds(), s = (performance.now() - t0) / 1000;
      const share = (busy) => Number((100 * busy / s).toFixed(2));
      return { main: share(task1 - task0), thread: share(thread1 - thread0), worker: share(worker1 - worker0),
               gpu: share(gpu1 - gpu0), all: share(cpu1 - cpu0) };
    };
    return await body(page, span);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const said = (name, f) => `${name}: page main thread ${f.main}% in tasks (${f.thread}% processor time), ` +
                          `its workers ${f.worker}%, GPU process ${f.gpu}%, browser processes ${f.all}% of 10 s`;
try {
  if (bare) {
    const figures = {};
    for (const variant of ['timer', 'colours', 'frames', 'offmain']) {
      figures[variant] = await inBrowser(async (page, span) => {
        await page.goto(`${served.url}bare.html?v=${variant}`);
        await page.waitForTimeout(2000);
        return span();
      });
      console.log(said(`bare page, ${variant}`, figures[variant]));
    }
    const list = (prefix, key) => Object.entries(figures).map(([v, f]) => `${prefix}${v}=${f[key]}`).join(' ');
    console.log(`figures ${list('', 'main')} ${list('gpu', 'gpu')} ${list('worker', 'worker')} ${list('thread', 'thread')}`);
  } else {
    await inBrowser(async (page, span) => {
      // The program's counts and the painter's paints so far, where the
      // program runs: in the page's worker, or (in this build where the
      // browser cannot run it there, and in builds before) on the page,
      // where a page without a painter of its own counts its paints itself.
      const counters = async () => {
        const worker = page.workers().find((w) => w.url().endsWith('/piledrop.js'));
        const counts = await (worker ?? page).evaluate(async () => {
          const screen = typeof PDProgram !== 'undefined' ? PDProgram.screen : PD.screen;
          return { retraces: screen.retraces, frames: screen.frames,
                   paints: screen.settled ? await screen.settled() : screen.paints };
        });
        return { ...counts, at: performance.now() };
      };
      const rates = (a, b) => {
        const s = (b.at - a.at) / 1000;
        return `${((b.retraces - a.retraces) / s).toFixed(2)} retraces/s, ${((b.frames - a.frames) / s).toFixed(2)} new frames/s, ` +
               `${((b.paints - a.paints) / s).toFixed(2)} paints/s`;
      };
      await page.goto(`${served.url}piledrop.html${query}`);
      await page.waitForFunction(() => document.getElementById('screen').dataset.mode === 'graphics', null, { timeout: 20_000 });
      await page.waitForTimeout(2500);   // the title's fade-in
      await page.keyboard.press('Enter');
      await page.waitForTimeout(2500);   // the fade-out and the menu
      const drawing = await page.evaluate(() => (PD.screen.drawing ? PD.screen.drawing() : 'canvas'));
      const menuStart = await counters();
      const menu = await span();
      const menuEnd = await counters();
      console.log(`drawing: ${drawing}`);
      console.log(`idle menu, 10 s: ${rates(menuStart, menuEnd)}`);
      console.log(said('idle menu', menu));

      await page.keyboard.press('Enter');
      await page.waitForTimeout(3000);   // the play field fades in
      const playStart = await counters();
      const play = await span();
      const playEnd = await counters();
      console.log(`play, 10 s: ${rates(playStart, playEnd)}`);
      console.log(said('play', play));
      console.log(`figures play=${play.main} menu=${menu.main} gpuplay=${play.gpu} gpumenu=${menu.gpu} ` +
                  `threadplay=${play.thread} threadmenu=${menu.thread} workerplay=${play.worker} ` +
                  `workermenu=${menu.worker} allplay=${play.all} allmenu=${menu.all}`);
    });
  }
} finally {
  served.server.close();
}
