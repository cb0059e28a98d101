// Joins the page's modules into one, so that the served folder costs one request
// for its script and the one-file page can carry it inline: the modules import
// only each other, one line per import, and their top-level names are distinct,
// so dropping the import lines and the export keywords leaves one valid module.
// Each module comes after the modules it imports, in the order it imports them
// (boot.js is not one of them: one-file.mjs puts it inline in the head). The
// result is a classic script, the module's body in a strict function: the browser
// runs an inline classic script as soon as it is parsed, where it queues a
// module's for later (some 30 ms on the way to the first frame, in Chromium).
//
// Usage: node join-modules.mjs PAGE_DIR ENTRY.js OUTPUT.js

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [folder, entry, output] = process.argv.slice(2);
const read = (name) => readFileSync(join(folder, name), 'utf8');
const IMPORT = /^import\s(?:[^;]*?from\s+)?'\.\/([\w-]+\.js)';\n/gm;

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

const joined = modulesInOrder(entry)
  .map((name) => {
    const source = read(name).replace(IMPORT, '').replace(/^export\s+/gm, '');
    if (/^\s*(import|export)\b/m.test(source) || source.includes('import.meta')) {
      throw new Error(`${name}: an import, export or import.meta this tool cannot fold`);
    }
    return `// ${name}\n${source}`;
  })
  .join('\n');
writeFileSync(output, `(() => {\n'use strict';\n${joined}\n})();\n`);
