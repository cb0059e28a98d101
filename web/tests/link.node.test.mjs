// The links as the page reads them, under node, through the built module (the core
// reads every setting with its one table: sensor/setting_words.h, whose own tests
// hold the ranges and the words); what the page adds: its language, the notice's
// escapes, and that the exporter refuses exactly what a link ignores. Run with
// node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { languageIgnored, linkLanguage, shownKeys } from '../page/link.js';
import { inFreshFolder } from './native.mjs';
import { loadModule, moduleCore } from './rules.mjs';

let core;
before(async () => {
  core = await moduleCore();
});

const ignoredOf = (hash) => core.read(hash).ignored.map(([key]) => key);

test('the module links against nothing', async () => {
  const { module } = await loadModule();
  assert.deepEqual(WebAssembly.Module.imports(module), []);
});

test('what a link gets wrong is named, its keys as the browser decodes them', () => {
  const cases = [
    // [hash, ignored keys in the link's order]
    ['#lenslets=65&noise=3', ['lenslets']],
    ['#lenslets=5&lenslets=6&colour=red', ['lenslets', 'colour']],
    ['#wavefront=flat&amplitude=30&wind=3', ['amplitude', 'wind']],
    ['#wavefront=tilt&gain=1.25&delay=2', ['gain', 'delay']],
    ['#wavefront=tilt&loop=1&gain=0.50,30:0.50', ['gain']],
    ['#a+b=1&%E2%80%AE=2&%zz=3', ['a b', '\u202e', '%zz']],
    ['#lang=en&noise=3', []],
  ];
  for (const [hash, ignored] of cases) {
    assert.deepEqual(ignoredOf(hash), ignored, hash);
  }
});

test('the language alone draws no frame; an unknown key alone neither', () => {
  const cases = [
    // [hash, the page's language, a frame, the notice's keys]
    ['#lang=en', 'en', false, []],
    ['#lang=es', 'es', false, []],
    ['#lang=ES', null, false, ['lang']],
    ['#lang=de', null, false, ['lang']],
    ['#lang=en&lang=fr', null, false, ['lang']],
    ['#colour=red', null, false, ['colour']],
    ['', null, false, []],
    ['#lang=en&noise=3', 'en', true, []],
  ];
  for (const [hash, lang, frame, ignored] of cases) {
    const opened = core.open(hash, 1);
    const keys = [...core.shown().state.ignored.map(([key]) => key),
      ...(languageIgnored(hash) ? ['lang'] : [])];
    assert.deepEqual([linkLanguage(hash), opened, keys], [lang, frame, ignored], hash);
  }
});

// Each key of a link with a valid value.
const KEYS = [['amplitude', '5'], ['d-over-r0', '3'], ['wind', '2'], ['period', '50'],
  ['phase', '90'], ['exaggeration', '2'], ['loop', '1'], ['gain', '0.75,3:1.00'], ['delay', '2'],
  ['source', 'photons'], ['photons', '1000'], ['read-noise', '2'], ['spot', '4'],
  ['window', '8'], ['noise', '10'], ['displacements', '1,2,3'], ['misregistration', '-0.35'],
  ['push', '40'], ['reconstructor', 'measured'], ['modes', '2'], ['calibration-step', '5']];

test('a link ignores a key where the exporter refuses its option, and only there', () => {
  const exporter = process.env.OMBRIX_FRAME;
  assert.ok(exporter, 'OMBRIX_FRAME names the built ombrix-frame');
  const options = Object.fromEntries(core.rules.settings.map((row) => [row.key, row]));
  const link = (mode, keys) => ignoredOf(`#lenslets=3&wavefront=${mode}${keys.map((key) =>
    `&${key}=${KEYS.find(([k]) => k === key)[1]}`).join('')}`);
  let checked = 0;
  inFreshFolder('ombrix-link-', (folder) => {
    // The exporter's exit status for the keys given: 0 (written) or 2 (refused); a
    // flag is its option alone.
    const exporterStatus = (mode, keys) => spawnSync(exporter, ['--lenslets', '3', '--wavefront',
      mode, ...keys.flatMap((key) => {
        const [, value] = KEYS.find(([k]) => k === key);
        const option = `--${options[key].option}`;
        return options[key].kind === 'flag' ? [option] : [option, value];
      }), '--output', join(folder, 'f.ppm')]).status;
    for (const { name } of core.rules.modes) {
      // The loop's, the measured reconstructor's and the detector's keys each need
      // their own; with none, every other key.
      for (const base of [[], ['loop'], ['loop', 'reconstructor'], ['source']]) {
        if (exporterStatus(name, base) !== 0) {
          assert.notDeepEqual(link(name, base), [], `${name} ${base}: refused, not ignored`);
          continue;
        }
        for (const [key] of KEYS.filter(([k]) => !base.includes(k))) {
          const status = exporterStatus(name, [...base, key]);
          assert.ok(status === 0 || status === 2, `${name} ${base} ${key}: exit ${status}`);
          assert.deepEqual(link(name, [...base, key]), status === 2 ? [key] : [],
            `${name} with ${[...base, key].join(', ')}`);
          ++checked;
        }
      }
    }
  });
  assert.ok(checked > 8 * 20, `${checked} pairs`);
});

test('ignored keys as the notice shows them: escaped, cut short, the first five', () => {
  const cases = [
    // [keys, shown]
    [['noise'], ['noise']],
    // Direction changes and unprintable characters as their escapes, a backslash doubled.
    [['a\u202eb', 'x\ny\u0000', '\u2066k\u2069', 'z\u200bw', '\\u202e'],
      ['a\\u202eb', 'x\\u000ay\\u0000', '\\u2066k\\u2069', 'z\\u200bw', '\\\\u202e']],
    [['\u{e0041}', '\ud800', 'é😀'], ['\\u{e0041}', '\\ud800', 'é😀']],
    // At most 24 characters of a key, escapes whole.
    [['k'.repeat(24), 'k'.repeat(25)], ['k'.repeat(24), `${'k'.repeat(24)}…`]],
    [[`${'k'.repeat(20)}\u202e`], [`${'k'.repeat(20)}…`]],
    [['a', 'b', 'c', 'd', 'e', 'f', 'g'], ['a', 'b', 'c', 'd', 'e', '…']],
  ];
  for (const [keys, shown] of cases) {
    assert.deepEqual(shownKeys(keys), shown, JSON.stringify(keys));
  }
});
