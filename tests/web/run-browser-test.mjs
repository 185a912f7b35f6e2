// Runs browser test files (the *.test.mjs files named, or every one here,
// one after the other) when everything they need is there, and reports them
// skipped (exit status 77) when not: a web build, Chromium on the PATH and
// playwright-core installed here (npm ci). Each file is bounded in time.
//   node run-browser-test.mjs [--built STAMP] WEB_BUILD_BIN_FOLDER [TEST_FILE ...]
// --built: the build step of this test run (build-web.sh) leaves STAMP when
// it built the web version; without it the files are skipped rather than run
// against whatever older build the folder holds.
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const skipped = 77;
const fileLimitMs = 240_000;

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(skipped);
}

function onPath(names) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

const args = process.argv.slice(2);
let stamp = null;
if (args[0] === '--built') {
  stamp = args[1];
  args.splice(0, 2);
}
const webDir = resolve(args.shift() ?? join(here, '../../build-web/bin'));
if (stamp !== null && !existsSync(stamp)) skip('the web version was not built in this run (see the test web.build)');
const missing = ['piledrop.html', 'piledrop.js', 'piledrop.wasm', 'piledrop.data', 'piledrop.css']
  .filter((name) => !existsSync(join(webDir, name)));
if (missing.length) skip(`no web build in ${webDir} (tools/web-build.sh makes it)`);
const chromium = onPath(['chromium', 'chromium-browser']);
if (!chromium) skip('no chromium on the PATH');
try {
  createRequire(join(here, 'package.json')).resolve('playwright-core');
} catch {
  skip(`playwright-core is not installed (npm ci in ${here})`);
}

const testFiles = args.length
  ? args.map((name) => resolve(name))
  : readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => join(here, name));
const runLimitMs = fileLimitMs * testFiles.length;

// A group of its own, so that a run past its time goes with its browser.
const child = spawn(process.execPath, ['--test', '--test-concurrency=1', '--test-reporter=spec', ...testFiles], {
  stdio: 'inherit',
  detached: true,
  env: { ...process.env, PILEDROP_WEB_DIR: webDir, PILEDROP_CHROMIUM: chromium },
});
const limit = setTimeout(() => {
  console.error(`browser test still running after ${runLimitMs / 1000} s: stopped`);
  try { process.kill(-child.pid, 'SIGKILL'); } catch {}
  process.exit(1);
}, runLimitMs);
child.on('exit', (code, signal) => {
  clearTimeout(limit);
  process.exit(code ?? (signal ? 1 : 0));
});
