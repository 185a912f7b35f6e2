// Writes the page's service worker into a built folder: the worker source
// with the build's files and their SHA-256 hashes filled in, and a version
// made from those hashes, so every build has a worker (and a cache) of its own.
//   node offline_files.mjs WORKER_SOURCE BUILD_FOLDER
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

// Everything the page loads, and nothing else.
export const buildFiles = [
  'piledrop.html', 'piledrop.js', 'piledrop.wasm', 'piledrop.data', 'piledrop.css',
  'piledrop-page.js', 'piledrop.webmanifest', 'piledrop-192.png', 'piledrop-512.png',
];

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export function describeBuild(folder) {
  const files = {};
  for (const name of buildFiles) files[name] = sha256(readFileSync(join(folder, name)));
  const version = sha256(buildFiles.map((name) => `${name} ${files[name]}\n`).join('')).slice(0, 16);
  return { version, files };
}

export function writeWorker(source, folder) {
  const template = readFileSync(source, 'utf8');
  if (!template.includes('__BUILD__')) throw new Error(`${source} has no __BUILD__ to fill in`);
  const build = describeBuild(folder);
  writeFileSync(join(folder, 'sw.js'), template.replace('__BUILD__', JSON.stringify(build)));
  return build;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [source, folder] = process.argv.slice(2);
  if (!source || !folder) {
    console.error('usage: node offline_files.mjs WORKER_SOURCE BUILD_FOLDER');
    process.exit(2);
  }
  try {
    writeWorker(source, folder);
  } catch (e) {
    console.error(`offline_files: ${e.message}`);
    process.exit(1);
  }
}
