// Folds the site into one HTML file that works when opened from disk, where the
// browser refuses to fetch modules or the wasm: the modules are joined into one
// inline module script, the stylesheet into one inline style, the wasm into a
// base64 data block, and the content-security policy names the inline script and
// style by their hashes instead of 'self'.
//
// Joining needs no bundler: the modules import only each other, one line per
// import, and their top-level names are distinct, so dropping the import lines
// and the export keywords leaves one valid module.
//
// Usage: node one-file.mjs SITE_DIR OUTPUT.html

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, output] = process.argv.slice(2);
const read = (name) => readFileSync(join(site, name), 'utf8');
const IMPORT = /^import\s[^;]*?from\s+'\.\/([\w-]+\.js)';\n/gm;

// Depth first, so each module comes after the modules it imports.
function modulesInOrder(name, done = new Set(), order = []) {
  if (!done.has(name)) {
    done.add(name);
    for (const [, dependency] of read(name).matchAll(IMPORT)) {
      modulesInOrder(dependency, done, order);
    }
    order.push(name);
  }
  return order;
}

function joinedModules(entry) {
  return modulesInOrder(entry)
    .map((name) => {
      const source = read(name).replace(IMPORT, '').replace(/^export\s+/gm, '');
      if (/^\s*(import|export)\b/m.test(source) || source.includes('import.meta')) {
        throw new Error(`${name}: an import, export or import.meta this tool cannot fold`);
      }
      return `// ${name}\n${source}`;
    })
    .join('\n');
}

const hash = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

function replaceOnce(text, pattern, replacement) {
  if (!pattern.test(text)) {
    throw new Error(`index.html: nothing matches ${pattern}`);
  }
  return text.replace(pattern, () => replacement);
}

const script = `\n${joinedModules('main.js')}`;
const style = `\n${read('style.css')}`;
const wasm = readFileSync(join(site, 'ombrix.wasm')).toString('base64');
const policy = `default-src 'none'; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
  `style-src ${hash(style)}; img-src data:; base-uri 'none'; form-action 'none'`;

let page = read('index.html');
page = replaceOnce(page, /content="default-src[^"]*"/, `content="${policy}"`);
page = replaceOnce(page, /<link rel="stylesheet" href="style.css">/, `<style>${style}</style>`);
// Everything preloaded is inline now; from disk a preload would only be refused.
page = replaceOnce(page, /\n<link rel="(module)?preload"[^>]*>/g, '');
// The one file opens from disk by design: the folder's note on that has no place.
page = replaceOnce(page, /\n<script src="from-disk.js" defer><\/script>/, '');
page = replaceOnce(page, /<script type="module" src="main.js"><\/script>/,
  `<script type="module">${script}</script>`);
page = replaceOnce(page, /<\/body>/,
  `<script type="application/octet-stream" id="ombrix-wasm">${wasm}</script>\n</body>`);
writeFileSync(output, page);
