// The page's link parser and writer under node, with the rules of the built
// module: no browser. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { initialSettings, linkFor, linkLanguage, modeRule, parseLink, shownKeys }
  from '../page/link.js';
import { loadModule, moduleRules } from './rules.mjs';

let rules;
let initial;
before(async () => {
  rules = await moduleRules();
  initial = initialSettings(rules);
});

// The link's keys that hold a single whole number, where parseLink puts them,
// and the keys a link needs for them to apply.
const DETECTOR = 'wavefront=flat&source=photons&';
const TURBULENCE = 'wavefront=turbulence&';
const NUMBERS = [['lenslets', 'lenslets'], ['noise', 'noise'],
  ['amplitude', 'amplitude', 'wavefront=tilt&'], ['d-over-r0', 'dOverR0', TURBULENCE],
  ['wind', 'wind', TURBULENCE], ['frame', 'frame'], ['delay', 'delay', 'wavefront=tilt&loop=1&'],
  ['exaggeration', 'exaggeration', 'wavefront=tilt&'], ['seed', null],
  ['period', 'period', 'wavefront=sinusoid&'],
  ['photons', 'photons', DETECTOR], ['read-noise', 'readNoise', DETECTOR],
  ['spot', 'spotWidth', DETECTOR]];
const valueOf = (link, field) => (field ? link.settings[field] : link.seed);

test('the module links against nothing', async () => {
  const { module } = await loadModule();
  assert.deepEqual(WebAssembly.Module.imports(module), []);
});

test('each range\'s ends are taken and one past them is ignored, the default kept', () => {
  for (const [key, field, context = ''] of NUMBERS) {
    const { low, high } = rules.ranges[key];
    for (const end of [low, high]) {
      const link = parseLink(`#${context}${key}=${end}`, rules);
      assert.deepEqual([valueOf(link, field), link.ignored, link.hasFrame], [end, [], true], key);
    }
    for (const past of [low - 1, high + 1]) {
      const link = parseLink(`#${context}${key}=${past}`, rules);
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
    ['#wavefront=tilt&amplitude=-60', { wavefront: 'tilt', amplitude: -60 }, null, null, []],
    ['#lenslets=4&displacements=1,2,3', { lenslets: 4 }, null, null, ['displacements']],
    ['#displacements=1,2,3,4', {}, null, null, ['displacements']],
    ['#displacements=1,2,3,', {}, null, null, ['displacements']],
    ['#displacements=1,,3', {}, null, null, ['displacements']],
    // A list is checked against the lenslet count the link ends up with.
    ['#lenslets=99&displacements=1,2,3', {}, null, [1, 2, 3], ['lenslets']],
    ['#lenslets=4&displacements=1,2,-3,4', { lenslets: 4 }, null, [1, 2, -3, 4], []],
    // The palette by its name in the rules, in every mode; no other spelling.
    ['#palette=projector&seed=5', { palette: 'projector' }, 5, null, []],
    ['#palette=colour-blind&wavefront=tilt', { palette: 'colour-blind', wavefront: 'tilt' }, null,
      null, []],
    ['#palette=classic', {}, null, null, []],
    ['#palette=Projector&seed=5', {}, 5, null, ['palette']],
    ['#palette=colourblind&seed=5', {}, 5, null, ['palette']],
    ['#palette=&seed=5', {}, 5, null, ['palette']],
    ['#palette=projector&palette=projector', {}, null, null, ['palette']],
  ];
  for (const [hash, changed, seed, displacements, ignored] of cases) {
    const link = parseLink(hash, rules);
    assert.deepEqual(link, {
      settings: { ...initial, ...changed }, seed, displacements, lang: null, hasFrame: true, ignored,
    }, hash);
  }
});

test('photons are taken on the ladder only', () => {
  const ladder = rules.photonLadder;
  assert.deepEqual([ladder[0], ladder.at(-1)], [rules.ranges.photons.low, rules.ranges.photons.high]);
  for (const rung of ladder) {
    assert.deepEqual(parseLink(`#${DETECTOR}photons=${rung}`, rules).settings.photons, rung);
  }
  // Just off each rung, and the numbers a 1-2-5 ladder skips.
  const off = [...ladder.flatMap((rung) => [rung - 1, rung + 1]), 30, 40, 100000 * 3];
  for (const photons of off) {
    const link = parseLink(`#${DETECTOR}photons=${photons}`, rules);
    assert.deepEqual([link.settings.photons, link.ignored], [initial.photons, ['photons']],
      `photons=${photons}`);
  }
});

test('the noise source\'s, the detector\'s and the period\'s keys only where they apply', () => {
  const far = (key) => rules.ranges[key].high;
  const cases = [
    // [hash, settings that differ from the initial ones, displacements, ignored keys]
    ['#wavefront=flat&source=photons&photons=20&read-noise=20&spot=8',
      { wavefront: 'flat', source: 'photons', photons: 20, 'read-noise': 20, spot: 8 }, null, []],
    ['#wavefront=flat&source=uniform', { wavefront: 'flat' }, null, []],
    // No wavefront, no detector.
    ['#source=photons', {}, null, ['source']],
    ['#wavefront=flat&source=Photons', { wavefront: 'flat' }, null, ['source']],
    ['#wavefront=flat&photons=20', { wavefront: 'flat' }, null, ['photons']],
    ['#wavefront=tilt&source=uniform&read-noise=3&spot=2', { wavefront: 'tilt' }, null,
      ['read-noise', 'spot']],
    // The exporter's name for the spot factor is not a link's.
    [`#${DETECTOR}spot-factor=2`, { wavefront: 'flat', source: 'photons' }, null, ['spot-factor']],
    // The detector replaces the noise and given displacements.
    [`#${DETECTOR}noise=5&lenslets=3&displacements=1,2,3`,
      { wavefront: 'flat', source: 'photons', lenslets: 3 }, null, ['noise', 'displacements']],
    ['#wavefront=flat&noise=5&lenslets=3&displacements=1,2,3', { wavefront: 'flat', noise: 5 },
      [1, 2, 3], []],
    [`#wavefront=sinusoid&period=${far('period')}`, { wavefront: 'sinusoid', period: far('period') },
      null, []],
    [`#wavefront=tilt&period=${far('period')}`, { wavefront: 'tilt' }, null, ['period']],
  ];
  for (const [hash, changed, displacements, ignored] of cases) {
    const link = parseLink(hash, rules);
    const exaggeration = modeRule(rules, changed.mode ?? initial.mode).exaggeration;
    assert.deepEqual([link.settings, link.displacements, link.ignored],
      [{ ...initial, exaggeration, ...changed }, displacements, ignored], hash);
  }
});

// The gain in a link: a decimal with two places, within the range, on the step.
const hundredths = (value) => `${Math.trunc(value / 100)}.${String(value % 100).padStart(2, '0')}`;

test('the loop\'s keys: gain as a decimal on its step, loop as 0 or 1', () => {
  const { low, high } = rules.ranges.gain;
  const step = rules.gainStep;
  // A closed loop on a tilt: where the gain applies.
  const loop = '#wavefront=tilt&loop=1&';
  const tilt = { wavefront: 'tilt', exaggeration: modeRule(rules, 'tilt').exaggeration };
  const closed = { ...tilt, loop: 1 };
  const cases = [
    // [hash, settings that differ from the initial ones, ignored keys]
    [`${loop}gain=${hundredths(low)}`, { ...closed, gain: low }, []],
    [`${loop}gain=${hundredths(high)}`, { ...closed, gain: high }, []],
    [`${loop}gain=${hundredths(low + step)}`, { ...closed, gain: low + step }, []],
    [`${loop}gain=${hundredths(high + step)}`, closed, ['gain']],
    [`${loop}gain=${hundredths(low + 1)}`, closed, ['gain']],  // between two steps
    [`${loop}gain=-${hundredths(step)}`, closed, ['gain']],
    [`${loop}gain=0.5`, closed, ['gain']],
    [`${loop}gain=.50`, closed, ['gain']],
    [`${loop}gain=0.500`, closed, ['gain']],
    [`${loop}gain=0,50`, closed, ['gain']],
    [`${loop}gain=50`, closed, ['gain']],
    [`${loop}gain=1e0`, closed, ['gain']],
    [`${loop}gain=0.50&gain=0.50`, closed, ['gain']],
    ['#wavefront=tilt&loop=1', closed, []],
    ['#wavefront=tilt&loop=0', tilt, []],
    ['#wavefront=tilt&loop=true', tilt, ['loop']],
    ['#wavefront=tilt&loop=2', tilt, ['loop']],
    [`${loop}gain=1.25&delay=2`, { ...closed, gain: '1.25', delay: 2 }, []],
    // Without a given exaggeration the mode's own.
    ['#wavefront=turbulence', { wavefront: 'turbulence',
      exaggeration: modeRule(rules, 'turbulence').exaggeration }, []],
    ['#wavefront=turbulence&exaggeration=11', { wavefront: 'turbulence',
      exaggeration: modeRule(rules, 'turbulence').exaggeration }, ['exaggeration']],
    ['#wavefront=coma&exaggeration=7', { wavefront: 'coma', exaggeration: 7 }, []],
  ];
  for (const [hash, changed, ignored] of cases) {
    const link = parseLink(hash, rules);
    assert.deepEqual([link.settings, link.ignored], [{ ...initial, ...changed }, ignored], hash);
  }
});

test('a key the link\'s mode or loop does not take is ignored and named', () => {
  const cases = [
    // [hash, settings that differ from the initial ones, ignored keys]
    ['#wavefront=flat&amplitude=30', { wavefront: 'flat' }, ['amplitude']],
    ['#wavefront=turbulence&amplitude=30', { wavefront: 'turbulence' }, ['amplitude']],
    ['#wavefront=tilt&d-over-r0=12', { wavefront: 'tilt' }, ['d-over-r0']],
    ['#wavefront=tilt&wind=6', { wavefront: 'tilt' }, ['wind']],
    ['#wavefront=sinusoid&amplitude=30&wind=6', { wavefront: 'sinusoid', amplitude: 30 }, ['wind']],
    // The random mode has no wavefront: no loop and no exaggeration.
    ['#loop=1&gain=1.25&delay=2&exaggeration=4', {}, ['loop', 'delay', 'exaggeration', 'gain']],
    // The gain and the delay need the loop closed.
    ['#wavefront=tilt&gain=1.25&delay=2', { wavefront: 'tilt' }, ['delay', 'gain']],
    ['#wavefront=tilt&loop=0&delay=2', { wavefront: 'tilt' }, ['delay']],
  ];
  for (const [hash, changed, ignored] of cases) {
    const link = parseLink(hash, rules);
    const exaggeration = modeRule(rules, changed.mode ?? initial.mode).exaggeration;
    assert.deepEqual([link.settings, link.ignored],
      [{ ...initial, exaggeration, ...changed }, ignored], hash);
  }
});

// Each key of a link with a valid value, and the exporter's option for it.
const EXPORTER_KEYS = [['amplitude', '5'], ['d-over-r0', '3'], ['wind', '2'], ['period', '50'],
  ['exaggeration', '2'], ['loop', '1', ['--loop']], ['gain', '0.75'], ['delay', '2'],
  ['source', 'photons', ['--noise-source', 'photons']], ['photons', '1000'], ['read-noise', '2'],
  ['spot', '4', ['--spot-factor', '4']], ['noise', '10'], ['displacements', '1,2,3']];
const optionOf = (key) => {
  const [, value, option = [`--${key}`, value]] = EXPORTER_KEYS.find(([k]) => k === key);
  return option;
};

test('a link ignores a key where the exporter refuses its option, and only there', () => {
  const exporter = process.env.OMBRIX_FRAME;
  assert.ok(exporter, 'OMBRIX_FRAME names the built ombrix-frame');
  const folder = mkdtempSync(join(tmpdir(), 'ombrix-link-'));
  // The exporter's exit status for the keys given: 0 (written) or 2 (refused).
  const exporterStatus = (mode, keys) => spawnSync(exporter, ['--lenslets', '3', '--wavefront',
    mode, ...keys.flatMap(optionOf), '--output', join(folder, 'f.ppm')]).status;
  const link = (mode, keys) => parseLink(`#lenslets=3&wavefront=${mode}${keys.map((key) =>
    `&${key}=${EXPORTER_KEYS.find(([k]) => k === key)[1]}`).join('')}`, rules);
  let checked = 0;
  try {
    for (const { name } of rules.modes) {
      // The loop's and the detector's keys each need their own (the photons
      // source, the loop closed); with neither, every other key.
      for (const base of [[], ['loop'], ['source']]) {
        if (exporterStatus(name, base) !== 0) {
          assert.notDeepEqual(link(name, base).ignored, [], `${name} ${base}: refused, not ignored`);
          continue;
        }
        for (const [key] of EXPORTER_KEYS.filter(([k]) => !base.includes(k))) {
          const status = exporterStatus(name, [...base, key]);
          assert.ok(status === 0 || status === 2, `${name} ${base} ${key}: exit ${status}`);
          assert.deepEqual(link(name, [...base, key]).ignored, status === 2 ? [key] : [],
            `${name} with ${[...base, key].join(', ')}`);
          ++checked;
        }
      }
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  assert.ok(checked > 8 * 14, `${checked} pairs`);
});

test('the language alone draws no frame; an unknown key alone neither', () => {
  const cases = [
    // [hash, lang, hasFrame, ignored]
    ['#lang=en', 'en', false, []],
    ['#lang=es', 'es', false, []],
    ['#lang=ES', null, false, ['lang']],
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
  // Each at its mode's own exaggeration unless the case says otherwise.
  const request = (changed) => ({ ...initial, seed: 5, displacements: null,
    exaggeration: modeRule(rules, changed.mode ?? initial.mode).exaggeration, ...changed });
  const cases = [
    [request({}), 'fr', '#lenslets=3&noise=70&seed=5'],
    [request({ displacements: [19, -20, 0] }), 'fr', '#lenslets=3&noise=70&displacements=19,-20,0'],
    // A flat wavefront is flat at any amplitude.
    [request({ wavefront: 'flat', amplitude: 25 }), 'fr', '#lenslets=3&noise=70&seed=5&wavefront=flat'],
    [request({ wavefront: 'coma', amplitude: -60, 'd-over-r0': 3 }), 'en',
      '#lenslets=3&noise=70&seed=5&wavefront=coma&amplitude=-60&lang=en'],
    [request({ wavefront: 'turbulence', amplitude: 25, 'd-over-r0': 12, wind: 6, frame: 2,
      displacements: [1, 2, 3] }), 'fr',
    '#lenslets=3&noise=70&displacements=1,2,3&seed=5&wavefront=turbulence&d-over-r0=12&wind=6&frame=2'],
    [request({ frame: 7 }), 'fr', '#lenslets=3&noise=70&seed=5&frame=7'],
    // The loop's keys with the loop closed only; the exaggeration off the mode's own.
    [request({ wavefront: 'turbulence', wind: 6, loop: 1, gain: '0.50', delay: 1, frame: 30,
      exaggeration: modeRule(rules, 'turbulence').exaggeration }), 'fr',
    '#lenslets=3&noise=70&seed=5&wavefront=turbulence&d-over-r0=8&wind=6&loop=1&gain=0.50&delay=1&frame=30'],
    [request({ wavefront: 'tilt', loop: false, gain: '1.25', delay: 2, exaggeration: 4 }), 'fr',
      '#lenslets=3&noise=70&seed=5&wavefront=tilt&amplitude=10&exaggeration=4'],
    [request({ wavefront: 'flat', loop: 1, gain: '0.05', delay: 2, exaggeration: 10 }), 'fr',
      '#lenslets=3&noise=70&seed=5&wavefront=flat&loop=1&gain=0.05&delay=2&exaggeration=10'],
    // No wavefront, no loop and no exaggeration.
    [request({ wavefront: 'random', loop: 1, gain: '1.25', delay: 2, exaggeration: 4 }), 'fr',
      '#lenslets=3&noise=70&seed=5'],
    // The detector's settings instead of the noise and the displacements, in a mode
    // with a wavefront only; the period in the sinusoid only.
    [request({ wavefront: 'sinusoid', source: 'photons' }), 'fr',
      '#lenslets=3&seed=5&wavefront=sinusoid&amplitude=10&source=photons&photons=10000&read-noise=0&spot=1&period=96'],
    [request({ wavefront: 'flat', source: 'photons', photons: 20, 'read-noise': 7, spot: 1,
      displacements: [1, 2, 3], period: 8 }), 'fr',
    '#lenslets=3&seed=5&wavefront=flat&source=photons&photons=20&read-noise=7&spot=1'],
    [request({ wavefront: 'random', source: 'photons', photons: 20 }), 'fr',
      '#lenslets=3&noise=70&seed=5'],
    [request({ wavefront: 'sinusoid', period: 480, photons: 20 }), 'fr',
      '#lenslets=3&noise=70&seed=5&wavefront=sinusoid&amplitude=10&period=480'],
    // The palette off the first, in every mode.
    [request({ palette: 'projector', frame: 2 }), 'es',
      '#lenslets=3&noise=70&seed=5&frame=2&palette=projector&lang=es'],
    [request({ wavefront: 'tilt', palette: 'colour-blind' }), 'fr',
      '#lenslets=3&noise=70&seed=5&wavefront=tilt&amplitude=10&palette=colour-blind'],
  ];
  for (const [frame, lang, hash] of cases) {
    assert.equal(linkFor(frame, lang, rules), hash);
  }
});

test('every mode\'s link reads back as its frame, the unused settings at their start', () => {
  const far = (key) => rules.ranges[key].high;
  const cases = rules.modes.flatMap(({ name }) => rules.noiseSources.flatMap((source) =>
    [null, [-3, 0, 240]].map((displacements) => [name, source, displacements])));
  for (const [name, source, displacements] of cases) {
    const rule = modeRule(rules, name);
    const frame = { lenslets: 3, noise: far('noise'), mode: name, amplitude: far('amplitude'),
      'd-over-r0': far('d-over-r0'), wind: far('wind'), period: far('period'), frame: far('frame'),
      exaggeration: far('exaggeration'), loop: 1, gain: far('gain') - rules.gainStep,
      delay: far('delay'), source, photons: far('photons'), 'read-noise': far('read-noise'),
      spot: far('spot'), seed: far('seed'), displacements,
      palette: rules.palettes.at(-1).name };
    const link = parseLink(linkFor(frame, 'en', rules), rules);
    const detector = rule.wavefront && source === 'photons';
    const expected = {
      lenslets: 3, noise: detector ? initial.noise : far('noise'), mode: name, frame: far('frame'),
      amplitude: rule.amplitude ? far('amplitude') : initial.amplitude,
      'd-over-r0': rule.turbulence ? far('d-over-r0') : initial.dOverR0,
      wind: rule.turbulence ? far('wind') : initial.wind,
      period: rule.period ? far('period') : initial.period,
      exaggeration: rule.wavefront ? far('exaggeration') : rule.exaggeration,
      loop: rule.wavefront,
      gain: rule.wavefront ? far('gain') - rules.gainStep : initial.gain,
      delay: rule.wavefront ? far('delay') : initial.delay,
      source: detector ? source : initial.source,
      photons: detector ? far('photons') : initial.photons,
      'read-noise': detector ? far('read-noise') : initial.readNoise,
      spot: detector ? far('spot') : initial.spotWidth,
      palette: rules.palettes.at(-1).name,
    };
    const given = detector ? null : displacements;
    const seed = given && !rule.turbulence ? null : far('seed');
    assert.deepEqual(link, { settings: expected, seed, displacements: given, lang: 'en',
      hasFrame: true, ignored: [] }, `${name} ${source} ${displacements}`);
  }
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
