// The page's catalogs under node: every language has every key the page's code
// uses and no other, each text can be made in every language, French puts a
// space before its colons and the others do not; and the page speaks the core's
// languages, in which the core gives every mode, palette and colour of the key a
// text. Run with node --test.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { LANGUAGES, TEXTS } from '../page/texts.js';
import { moduleCore, moduleRules, moduleTexts } from './rules.mjs';

const page = new URL('../page/', import.meta.url).pathname;
const read = (name) => readFileSync(join(page, name), 'utf8');

let rules;
let coreTexts;
before(async () => {
  rules = await moduleRules();
  coreTexts = await moduleTexts();
  await moduleCore();  // which writes the texts' numbers, as the page's does
});

// Every key the code reads: `t.key` in the page's scripts (the catalogs aside) and
// data-text="key" in its HTML.
function keysTheCodeUses() {
  const used = new Set();
  const scripts = readdirSync(page).filter((name) => name.endsWith('.js') && !name.startsWith('texts-'));
  for (const name of scripts) {
    for (const [, key] of read(name).matchAll(/\bt\.(\w+)/g)) {
      used.add(key);
    }
  }
  for (const [, key] of read('index.html').matchAll(/data-(?:text|caption)="(\w+)"/g)) {
    used.add(key);
  }
  return used;
}

// The captions of the form's two sliders, which copy the window's form.
const FORM_CAPTIONS = ['label1', 'label2'];

// Arguments each text that takes any is made with, one list per call (null: the
// setting's caption while the core has given no value).
const SAMPLES = {
  label1: [[12], [null]],
  label2: [[70], [null]],
  amplitude: [[-10], [null]],
  dOverR0: [[8], [null]],
  wind: [[4], [null]],
  exaggeration: [[3], [null]],
  rms: [[1.234], [null]],
  gain: [[50], [null]],
  delay: [[1], [2], [null]],
  residual: [[0.5], [null]],
  incoming: [[2.5], [null]],
  strehl: [[0.9, 0.88], [null, null]],
  clamped: [[1], [2]],
  worse: [['residual'], ['chain']],
  copyFailed: [['ombrix.html#seed=1']],
  ignored: [[['noise']], [['noise', 'seed']]],
  period: [[96], [null]],
  photons: [[1000000], [null]],
  readNoise: [[20], [null]],
  spotFactor: [[3], [null]],
  windowPixels: [[16], [null]],
  phase: [[90], [null]],
  misregistration: [[-35], [null]],
  push: [[25], [null]],
  modesKept: [[16], [null]],
  calibrationStep: [[0, 34], [33, 34]],
  matrixReading: [[{ scale: 20 }]],
  valuesReading: [[{ condition: 10.79, noiseTrace: 0.33, modes: 16 }]],
  rejectionReading: [[{ frequency: 0.067, measured: 0.72, theory: 0.717, unity: 0.115 }],
    [{ frequency: null, measured: null, theory: null, unity: 0.2 }],
    [{ frequency: 0.1, measured: null, theory: 0.9, unity: null }]],
  outOfWindow: [[0], [3]],
  plotLenslet: [[32], [null]],
  computing: [[37000, 100000]],
  plotReading: [[{ photons: 613, expectedPhotons: 625, centroid: -1.21, trueDisplacement: -2.24,
    error: 1.03, phaseError: 0.16 }]],
};

// Every text of a catalog, those with arguments made from their samples.
function allTexts(catalog) {
  return Object.entries(catalog).flatMap(([key, entry]) => {
    if (typeof entry === 'string') {
      return [[key, entry]];
    }
    if (typeof entry === 'function') {
      assert.ok(SAMPLES[key], `${key}: no sample arguments in this test`);
      return SAMPLES[key].map((args) => [key, entry(...args)]);
    }
    return Object.entries(entry).map(([name, value]) => [`${key}.${name}`, value]);
  });
}

test('every language has the keys the code uses, and only those', () => {
  const used = keysTheCodeUses();
  assert.deepEqual(LANGUAGES, ['fr', 'en', 'es']);
  for (const lang of LANGUAGES) {
    assert.deepEqual(Object.keys(TEXTS[lang]).toSorted(), [...used].toSorted(), lang);
    for (const key of Object.keys(TEXTS[lang])) {
      assert.equal(typeof TEXTS[lang][key], typeof TEXTS.fr[key], `${lang}.${key}`);
    }
  }
});

// The page's languages are the core's, and the core names every mode, palette and
// colour of the key of its rules in each, each text its own.
test('the page speaks the core\'s languages, the core\'s texts in each', () => {
  assert.deepEqual(rules.languages, LANGUAGES);
  assert.deepEqual(Object.keys(coreTexts), LANGUAGES);
  const names = {
    modes: rules.modes.map((mode) => mode.name),
    palettes: rules.palettes.map((palette) => palette.name),
    keys: rules.palettes[0].key.map((entry) => entry.name),
  };
  for (const lang of LANGUAGES) {
    const texts = coreTexts[lang];
    assert.deepEqual(Object.keys(texts), ['modes', 'palettes', 'keys'], lang);
    for (const [kind, expected] of Object.entries(names)) {
      assert.deepEqual(Object.keys(texts[kind]), expected, `${lang} ${kind}`);
    }
    const shown = [...Object.values(texts.modes).flatMap(({ label, explanation }) =>
      [label, explanation]), ...Object.values(texts.palettes), ...Object.values(texts.keys)];
    assert.ok(shown.every((text) => typeof text === 'string' && text.trim() !== ''), lang);
    assert.equal(new Set(shown).size, shown.length, `${lang}: each text its own`);
  }
  // Translated, not the French left in place.
  assert.equal(coreTexts.en.modes.tilt.label, 'Tilt');
  assert.equal(coreTexts.es.keys.mirror, 'Espejo deformable');
});

test('every text can be made, with French typography only in French', () => {
  for (const lang of LANGUAGES) {
    for (const [key, text] of allTexts(TEXTS[lang])) {
      assert.equal(typeof text, 'string', `${lang}.${key}`);
      assert.ok(text.trim() !== '', `${lang}.${key}`);
      assert.doesNotMatch(text, /undefined|NaN|null|\[object/, `${lang}.${key}: ${text}`);
      // "Gain : 0,50" and "Copie impossible ; voici" in French; "Gain: 0.50" elsewhere.
      // The form's captions are the window's own, "Bruit: 70" in every language.
      const french = lang === 'fr' && !FORM_CAPTIONS.includes(key);
      assert.doesNotMatch(text, french ? /\S[:;]/ : /\s[:;]/, `${lang}.${key}: ${text}`);
    }
  }
});

// The window's text for a French source, in a language: the source itself in
// French, else its translation in the window's Qt Linguist catalog.
function windowText(lang, source) {
  if (lang === 'fr') {
    return source;
  }
  const catalog = readFileSync(new URL(`../../app/translations/ombrix_${lang}.ts`, import.meta.url),
    'utf8');
  const escaped = source.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const found = new RegExp(`<source>${escaped}</source>\\s*<translation>([^<]*)</translation>`)
    .exec(catalog);
  assert.ok(found, `${lang}: ${source}`);
  return found[1];
}

test('the form\'s captions read as the window\'s, in every language', () => {
  const form = readFileSync(new URL('../../app/form1.cpp', import.meta.url), 'utf8');
  const sources = [...form.matchAll(/(Label[12])->setText\(tr\("([^"]*)"\)/g)];
  assert.deepEqual(sources.map(([, label]) => label), ['Label1', 'Label2']);
  for (const lang of LANGUAGES) {
    for (const [, label, source] of sources) {
      const key = label.toLowerCase();
      assert.ok(FORM_CAPTIONS.includes(key), key);
      assert.equal(TEXTS[lang][key](12), windowText(lang, source).replaceAll('%1', '12'),
        `${lang}.${key}`);
    }
  }
});

test('numbers as each language writes them', () => {
  const cases = [
    // [key, arguments, French, English, Spanish]
    ['gain', [125], 'Gain : 1,25', 'Gain: 1.25', 'Ganancia: 1,25'],
    ['rms', [0.005], 'Erreur RMS : 0,01 rad', 'RMS error: 0.01 rad', 'Error RMS: 0,01 rad'],
    ['strehl', [0.5, 0.25], 'Rapport de Strehl : 0,50 (Maréchal étendu : 0,25)',
      'Strehl ratio: 0.50 (extended Maréchal: 0.25)', 'Razón de Strehl: 0,50 (Maréchal extendida: 0,25)'],
    ['computing', [37000, 100000], 'Calcul de l\'image 37\u202f000 sur 100\u202f000…',
      'Computing frame 37,000 of 100,000…', 'Calculando la imagen 37.000 de 100.000…'],
    ['photons', [1000000], 'Photons par image : 1\u202f000\u202f000',
      'Photons per frame: 1,000,000', 'Fotones por imagen: 1.000.000'],
  ];
  for (const [key, args, ...expected] of cases) {
    assert.deepEqual(LANGUAGES.map((lang) => TEXTS[lang][key](...args)), expected, key);
  }
});

test('the note for a folder opened from disk is in index.html once per language', () => {
  const html = read('index.html');
  const start = html.indexOf('<div class="from-disk" hidden>');
  const block = html.slice(start, html.indexOf('</div>', start));
  assert.deepEqual([...block.matchAll(/<p lang="(\w+)" hidden>[^<]*ombrix\.html[^<]*<\/p>/g)]
    .map(([, lang]) => lang), LANGUAGES);
});
