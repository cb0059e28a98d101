// Folds the served folder into one HTML file that works when opened from disk,
// where the browser refuses to fetch modules or the wasm: the joined module
// (ombrix.js) inline, the stylesheet inline, the wasm as a base64 data block at
// the top of the head with boot.js inline right after it (so that the module
// compiles while the rest of the page is parsed), and a content-security policy
// that names the inline scripts and style by their hashes instead of 'self'.
//
// Usage: node one-file.mjs PAGE_DIR SITE_DIR OUTPUT.html

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [pageFolder, site, output] = process.argv.slice(2);
const read = (name) => readFileSync(join(site, name), 'utf8');

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

function replaceOnce(text, pattern, replacement) {
  if (!pattern.test(text)) {
    throw new Error(`index.html: nothing matches ${pattern}`);
  }
  return text.replace(pattern, () => replacement);
}

const script = `\n${read('ombrix.js')}`;
const boot = `\n${readFileSync(join(pageFolder, 'boot.js'), 'utf8')}`;
const style = `\n${read('style.css')}`;
const wasm = readFileSync(join(site, 'ombrix.wasm')).toString('base64');
const policy = `default-src 'none'; script-src ${hash(boot)} ${hash(script)} 'wasm-unsafe-eval'; ` +
  `style-src ${hash(style)}; img-src data:; base-uri 'none'; form-action 'none'`;

let page = read('index.html');
page = replaceOnce(page, /content="default-src[^"]*"/, `content="${policy}"`);
page = replaceOnce(page, /<link rel="stylesheet" href="style.css">/, `<style>${style}</style>`);
// The module is inline now; from disk a preload would only be refused.
page = replaceOnce(page, /<link rel="preload"[^>]*>/,
  `<script type="application/octet-stream" id="ombrix-wasm">${wasm}</script>\n<script>${boot}</script>`);
page = replaceOnce(page, /<script type="module" async src="ombrix.js"><\/script>/,
  `<script type="module" async>${script}</script>`);
writeFileSync(output, page);
