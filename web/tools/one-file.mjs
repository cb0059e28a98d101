// Folds the page into one HTML file: the joined script (join-modules.mjs) inline,
// the stylesheet inline, boot.js inline at the top of the head, and a
// content-security policy that names the inline scripts and style by their hashes
// instead of 'self'. So the page costs one request before its module, and from
// disk, where the browser refuses to fetch modules or the wasm, none.
//  - the one-file page: the wasm as a base64 data block right before boot.js, so
//    that it is parsed before the rest of the page and compiled at once;
//  - with --served, the served folder's index.html: the wasm stays beside it,
//    preloaded from the head and streamed by boot.js (connect-src 'self').
//
// Both carry the worker's joined script (WORKER.js) as a data block, which the
// page starts its worker from through a blob: URL (worker-src blob:).
//
// Usage: node one-file.mjs PAGE_DIR JOINED.js WORKER.js MODULE.wasm OUTPUT.html [--served]

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [pageFolder, joined, workerJoined, wasmFile, output, mode] = process.argv.slice(2);
const served = mode === '--served';
const read = (name) => readFileSync(join(pageFolder, name), 'utf8');

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

function replaceOnce(text, pattern, replacement) {
  if (!pattern.test(text)) {
    throw new Error(`index.html: nothing matches ${pattern}`);
  }
  return text.replace(pattern, () => replacement);
}

const script = `\n${readFileSync(joined, 'utf8')}`;
const boot = `\n${read('boot.js')}`;
const style = `\n${read('style.css')}`;
const fromDisk = `\n${read('from-disk.js')}`;
const scripts = served ? [boot, fromDisk, script] : [boot, script];
const policy = `default-src 'none'; script-src ${scripts.map(hash).join(' ')} 'wasm-unsafe-eval'; ` +
  'worker-src blob:; ' +
  `style-src ${hash(style)}; ${served ? 'connect-src \'self\'; ' : ''}img-src data:; ` +
  'base-uri \'none\'; form-action \'none\'';

let page = read('index.html');
page = replaceOnce(page, /content="default-src[^"]*"/, `content="${policy}"`);
page = replaceOnce(page, /<link rel="stylesheet" href="style.css">/, `<style>${style}</style>`);
const preload = /<link rel="preload"[^>]*>/;
const wasm = served ? page.match(preload)?.[0]
  : `<script type="application/octet-stream" id="ombrix-wasm">${readFileSync(wasmFile).toString('base64')}</script>`;
page = replaceOnce(page, preload, `${wasm}\n<script>${boot}</script>`);
// The folder's note for a page opened from disk: inline in the served page, where
// the policy names it; the one file opens from disk by design and has no such note.
page = served ? replaceOnce(page, /<script src="from-disk.js"><\/script>/, `<script>${fromDisk}</script>`)
  : replaceOnce(page, /<!--[^>]*-->\n<script src="from-disk.js"><\/script>\n/, '');
page = replaceOnce(page, /<script src="ombrix.js"><\/script>/, `<script>${script}</script>`);
const worker = readFileSync(workerJoined, 'utf8');
if (/<\/script/i.test(worker)) {
  throw new Error(`${workerJoined}: holds </script, which would end its block`);
}
page = replaceOnce(page, /<script type="text\/plain" id="ombrix-worker"><\/script>/,
  `<script type="text/plain" id="ombrix-worker">\n${worker}</script>`);
writeFileSync(output, page);
