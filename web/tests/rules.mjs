// The rules the built module carries (ombrix_rules), read in node the way the
// page reads them, for tests to hold the page and the exporter to.

import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { coreOf, rulesOf, textsOf } from '../page/core.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const webBuild = process.env.OMBRIX_WEB_BUILD ?? join(root, 'build-web');
export const wasmPath = join(webBuild, 'ombrix.wasm');

// The module compiled and started with no imports at all.
export async function loadModule() {
  const { module, instance } = await WebAssembly.instantiate(readFileSync(wasmPath), {});
  instance.exports._initialize();
  return { module, exports: instance.exports };
}

export async function moduleRules() {
  return rulesOf((await loadModule()).exports);
}

// A core of the built module, as the page makes its own (core.js), for node's tests.
export async function moduleCore() {
  return coreOf((await loadModule()).module);
}

// The core's texts in each language, as the page reads them: {fr: {modes, palettes,
// keys}, en: ..., es: ...}.
export async function moduleTexts() {
  const { exports } = await loadModule();
  return textsOf(exports, rulesOf(exports));
}
