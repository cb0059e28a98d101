// The page's link parser and writer under node, with the rules of the built
// module: no browser. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { initialSettings, linkFor, linkLanguage, modeRule, parseLink } from '../page/link.js';
import { loadModule, moduleRules } from './rules.mjs';

let rules;
let initial;
before(async () => {
  rules = await moduleRules();
  initial = initialSettings(rules);
});

// The link's keys that hold a single whole number, and where parseLink puts them.
const NUMBERS = [['lenslets', 'lenslets'], ['noise', 'noise'], ['amplitude', 'amplitude'],
  ['d-over-r0', 'dOverR0'], ['wind', 'wind'], ['frame', 'frame'], ['seed', null]];
const valueOf = (link, field) => (field ? link.settings[field] : link.seed);

test('the module links against nothing', async () => {
  const { module } = await loadModule();
  assert.deepEqual(WebAssembly.Module.imports(module), []);
});

test('each range\'s ends are taken and one past them is ignored, the default kept', () => {
  for (const [key, field] of NUMBERS) {
    const { low, high } = rules.ranges[key];
    for (const end of [low, high]) {
      const link = parseLink(`#${key}=${end}`, rules);
      assert.deepEqual([valueOf(link, field), link.ignored, link.hasFrame], [end, [], true], key);
    }
    for (const past of [low - 1, high + 1]) {
      const link = parseLink(`#${key}=${past}`, rules);
      const fallback = field ? initial[field] : null;
      assert.deepEqual([valueOf(link, field), link.ignored], [fallback, [key]], `${key}=${past}`);
    }
  }
  const { low, high } = rules.ranges.displacements;
  const ends = parseLink(`#lenslets=3&displacements=${low},${high},0`, rules);
  assert.deepEqual([ends.displacements, ends.ignored], [[low, high, 0], []]);
  for (const list of [`${low - 1},0,0`, `0,${high + 1},0`]) {
    const past = parseLink(`#lenslets=3&displacements=${list}`, rules);
    assert.deepEqual([past.displacements, past.ignored], [null, ['displacements']], list);
  }
});

test('malformed, repeated, unknown and misfitting values are ignored and named', () => {
  const cases = [
    // [hash, settings that differ from the initial ones, seed, displacements, ignored keys]
    ['#lenslets=12&noise=120&seed=2024', { lenslets: 12, noise: 120 }, 2024, null, []],
    ['#lenslets=1e1&seed=5', {}, 5, null, ['lenslets']],
    ['#noise=0x10&seed=5', {}, 5, null, ['noise']],
    ['#noise=%2B5&seed=5', {}, 5, null, ['noise']],
    ['#noise=5.0&seed=5', {}, 5, null, ['noise']],
    ['#noise=%205&seed=5', {}, 5, null, ['noise']],
    ['#noise=&seed=5', {}, 5, null, ['noise']],
    ['#noise=-&seed=5', {}, 5, null, ['noise']],
    ['#noise=%EF%BC%95&seed=5', {}, 5, null, ['noise']],  // a full-width digit five
    ['#seed=04294967295', {}, null, null, ['seed']],  // eleven digits
    ['#lenslets=12&lenslets=12&noise=7', { noise: 7 }, null, null, ['lenslets']],
    ['#seed=1&seed=2&noise=7', { noise: 7 }, null, null, ['seed']],
    ['#colour=red&seed=5', {}, 5, null, ['colour']],
    ['#wavefront=Tilt&seed=5', {}, 5, null, ['wavefront']],
    ['#wavefront=tilt&amplitude=-60', { mode: 'tilt', amplitude: -60 }, null, null, []],
    ['#lenslets=4&displacements=1,2,3', { lenslets: 4 }, null, null, ['displacements']],
    ['#displacements=1,2,3,4', {}, null, null, ['displacements']],
    ['#displacements=1,2,3,', {}, null, null, ['displacements']],
    ['#displacements=1,,3', {}, null, null, ['displacements']],
    // A list is checked against the lenslet count the link ends up with.
    ['#lenslets=99&displacements=1,2,3', {}, null, [1, 2, 3], ['lenslets']],
    ['#lenslets=4&displacements=1,2,-3,4', { lenslets: 4 }, null, [1, 2, -3, 4], []],
  ];
  for (const [hash, changed, seed, displacements, ignored] of cases) {
    const link = parseLink(hash, rules);
    assert.deepEqual(link, {
      settings: { ...initial, ...changed }, seed, displacements, lang: null, hasFrame: true, ignored,
    }, hash);
  }
});

test('the language alone draws no frame; an unknown key alone neither', () => {
  const cases = [
    // [hash, lang, hasFrame, ignored]
    ['#lang=en', 'en', false, []],
    ['#lang=de', null, false, ['lang']],
    ['#lang=en&lang=fr', null, false, ['lang']],
    ['#colour=red', null, false, ['colour']],
    ['', null, false, []],
    ['#lang=en&noise=3', 'en', true, []],
  ];
  for (const [hash, lang, hasFrame, ignored] of cases) {
    const link = parseLink(hash, rules);
    assert.deepEqual([link.lang, link.hasFrame, link.ignored], [lang, hasFrame, ignored], hash);
    assert.equal(linkLanguage(hash), lang, hash);
  }
});

test('a link holds only what the frame depends on', () => {
  const request = (changed) => ({ ...initial, seed: 5, displacements: null, ...changed });
  const cases = [
    [request({}), 'fr', '#lenslets=3&noise=70&seed=5'],
    [request({ displacements: [19, -20, 0] }), 'fr', '#lenslets=3&noise=70&displacements=19,-20,0'],
    // A flat wavefront is flat at any amplitude.
    [request({ mode: 'flat', amplitude: 25 }), 'fr', '#lenslets=3&noise=70&seed=5&wavefront=flat'],
    [request({ mode: 'coma', amplitude: -60, dOverR0: 3 }), 'en',
      '#lenslets=3&noise=70&seed=5&wavefront=coma&amplitude=-60&lang=en'],
    [request({ mode: 'turbulence', amplitude: 25, dOverR0: 12, wind: 6, frame: 2,
      displacements: [1, 2, 3] }), 'fr',
    '#lenslets=3&noise=70&displacements=1,2,3&seed=5&wavefront=turbulence&d-over-r0=12&wind=6&frame=2'],
    [request({ frame: 7 }), 'fr', '#lenslets=3&noise=70&seed=5&frame=7'],
  ];
  for (const [frame, lang, hash] of cases) {
    assert.equal(linkFor(frame, lang, rules), hash);
  }
});

test('every mode\'s link reads back as its frame, the unused settings at their start', () => {
  const far = (key) => rules.ranges[key].high;
  for (const { name } of rules.modes) {
    const rule = modeRule(rules, name);
    for (const displacements of [null, [-3, 0, 240]]) {
      const frame = { lenslets: 3, noise: far('noise'), mode: name, amplitude: far('amplitude'),
        dOverR0: far('d-over-r0'), wind: far('wind'), frame: far('frame'),
        seed: far('seed'), displacements };
      const link = parseLink(linkFor(frame, 'en', rules), rules);
      const expected = {
        lenslets: 3, noise: far('noise'), mode: name, frame: far('frame'),
        amplitude: rule.amplitude ? far('amplitude') : initial.amplitude,
        dOverR0: rule.turbulence ? far('d-over-r0') : initial.dOverR0,
        wind: rule.turbulence ? far('wind') : initial.wind,
      };
      const seed = displacements && !rule.turbulence ? null : far('seed');
      assert.deepEqual(link, { settings: expected, seed, displacements, lang: 'en',
        hasFrame: true, ignored: [] }, `${name} ${displacements}`);
    }
  }
});
