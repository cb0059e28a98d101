// Folds the served folder into one HTML file that works when opened from disk,
// where the browser refuses to fetch modules or the wasm: the joined module
// (ombrix.js) inline, the stylesheet inline, the wasm as a base64 data block at
// the top of the head (so that it is parsed before the rest of the page and the
// module's first lines compile it at once), and a content-security policy that
// names the inline script and style by their hashes instead of 'self'.
//
// Usage: node one-file.mjs SITE_DIR OUTPUT.html

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, output] = process.argv.slice(2);
const read = (name) => readFileSync(join(site, name), 'utf8');

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

function replaceOnce(text, pattern, replacement) {
  if (!pattern.test(text)) {
    throw new Error(`index.html: nothing matches ${pattern}`);
  }
  return text.replace(pattern, () => replacement);
}

const script = `\n${read('ombrix.js')}`;
const style = `\n${read('style.css')}`;
const wasm = readFileSync(join(site, 'ombrix.wasm')).toString('base64');
const policy = `default-src 'none'; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
  `style-src ${hash(style)}; img-src data:; base-uri 'none'; form-action 'none'`;

let page = read('index.html');
page = replaceOnce(page, /content="default-src[^"]*"/, `content="${policy}"`);
page = replaceOnce(page, /<link rel="stylesheet" href="style.css">/, `<style>${style}</style>`);
// The module is inline now; from disk a preload would only be refused.
page = replaceOnce(page, /<link rel="preload"[^>]*>/,
  `<script type="application/octet-stream" id="ombrix-wasm">${wasm}</script>`);
page = replaceOnce(page, /<script type="module" async src="ombrix.js"><\/script>/,
  `<script type="module" async>${script}</script>`);
writeFileSync(output, page);
