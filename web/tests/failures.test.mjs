// When the module is missing or broken, the browser lacks WebAssembly SIMD, or the
// core refuses a frame, the page says so in its language and stays usable: no
// exception, a white canvas, the buttons repeat why, the sliders and the language
// menu still work. The folder's page opened from disk says to open the one file.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { canvasPixels, oneFileUrl, openPage, sharedBrowserAndSite, webBuild } from './browser.mjs';

const web = sharedBrowserAndSite();

const NO_CORE = {
  fr: 'Le module de calcul (ombrix.wasm) manque ou est abîmé : aucune image ne peut être dessinée.',
  en: 'The computing module (ombrix.wasm) is missing or damaged: no frame can be drawn.',
  es: 'El módulo de cálculo (ombrix.wasm) falta o está dañado: no se puede dibujar ninguna imagen.',
};
const NO_SIMD = {
  fr: 'Ce navigateur ne peut pas exécuter le module de calcul : il faut WebAssembly SIMD, soit '
    + 'Chrome 91, Firefox 89, Safari 16.4 ou plus récent.',
  en: 'This browser cannot run the computing module: it needs WebAssembly SIMD, that is '
    + 'Chrome 91, Firefox 89, Safari 16.4 or later.',
  es: 'Este navegador no puede ejecutar el módulo de cálculo: necesita WebAssembly SIMD, es decir '
    + 'Chrome 91, Firefox 89, Safari 16.4 o posterior.',
};
const LABEL2 = { fr: 'Bruit: ', en: 'Noise: ', es: 'Ruido: ' };
const BUTTON1 = { fr: 'Lancer Image', en: 'Draw Frame', es: 'Dibujar imagen' };
const REFUSED = {
  fr: 'Cette image n\'a pas pu être dessinée : le module de calcul a refusé ses réglages.',
  en: 'This frame could not be drawn: the computing module refused its settings.',
};

const allWhite = (rgba) => rgba.every((byte) => byte === 255);
const notice = (page) => page.textContent('#notice');

const wasm = await readFile(join(webBuild, 'site', 'ombrix.wasm'));
const BROKEN = [
  // [what, how the module is answered, link, language of the page]
  ['missing', (route) => route.fulfill({ status: 404, body: 'not found' }), '', 'fr'],
  ['missing, on an English page', (route) => route.fulfill({ status: 404 }), '#lang=en&seed=3', 'en'],
  ['missing, on a Spanish page', (route) => route.fulfill({ status: 404 }), '#lang=es', 'es'],
  // An error status counts whatever comes with it, even the module's own bytes.
  ['refused by the server', (route) => route.fulfill({ status: 503, contentType: 'application/wasm',
    body: wasm }), '#seed=3', 'fr'],
  ['not WebAssembly', (route) => route.fulfill({ status: 200, contentType: 'application/wasm',
    body: Buffer.from('<!doctype html><p>Moved') }), '#seed=3', 'fr'],
  ['cut short', (route) => route.fulfill({ status: 200, contentType: 'application/wasm',
    body: wasm.subarray(0, wasm.length >> 1) }), '', 'fr'],
  ['out of reach', (route) => route.abort('connectionrefused'), '', 'fr'],
];

for (const [what, answer, hash, lang] of BROKEN) {
  test(`ombrix.wasm ${what}: a notice, and the controls still answer`, async () => {
    const { page, context, pageErrors } = await openPage(web.browser, web.site.url,
      { hash, prepare: (c) => c.route('**/ombrix.wasm', answer) });
    const other = lang === 'fr' ? 'en' : 'fr';
    assert.equal(await notice(page), NO_CORE[lang]);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    assert.deepEqual(await page.evaluate(() => ['mode', 'amplitude', 'd-over-r0', 'wind', 'save',
      'copy'].map((id) => document.getElementById(id).disabled)), [true, true, true, true, true, true]);

    await page.click('#Button1');
    await page.click('#Button2');
    assert.equal(await page.getAttribute('#Button2', 'aria-pressed'), 'false');
    assert.equal(await notice(page), NO_CORE[lang]);
    assert.ok(allWhite(await canvasPixels(page)));

    await page.focus('#TrackBar2');
    await page.keyboard.press('PageUp');
    const noise = await page.$eval('#TrackBar2', (slider) => slider.value);
    const label = await page.textContent('#Label2');
    assert.equal(label, `${LABEL2[lang]}${noise}`);

    await page.selectOption('#language', other);
    assert.equal(await page.evaluate(() => document.documentElement.lang), other);
    assert.equal(await notice(page), NO_CORE[other]);
    assert.equal(await page.textContent('#Button1'), BUTTON1[other]);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
}

test('the one file with its module damaged: the same notice', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'ombrix-one-file-'));
  try {
    const page = await readFile(new URL(oneFileUrl()), 'utf8');
    const damaged = page.replace(/(<script type="application\/octet-stream" id="ombrix-wasm">)[^<]*/,
      '$1!not base64!');
    assert.notEqual(damaged, page);
    const file = join(folder, 'ombrix.html');
    await writeFile(file, damaged);
    const opened = await openPage(web.browser, pathToFileURL(file).href);
    assert.equal(await notice(opened.page), NO_CORE.fr);
    assert.deepEqual(opened.pageErrors, []);
    await opened.context.close();
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

// A browser before WebAssembly SIMD: it refuses any module with an instruction of
// the SIMD prefix (0xfd; a byte that the module's data may hold too, which only
// makes this browser stricter), however the page hands the module over.
const withoutSimd = () => {
  const bytesOf = (source) => (ArrayBuffer.isView(source)
    ? new Uint8Array(source.buffer, source.byteOffset, source.byteLength) : new Uint8Array(source));
  const refused = (source) => !(source instanceof WebAssembly.Module) && bytesOf(source).includes(0xfd);
  const { validate, compile, instantiate } = WebAssembly;
  const refusal = () => new WebAssembly.CompileError('unknown opcode 0xfd');
  WebAssembly.validate = (source) => !refused(source) && validate(source);
  WebAssembly.compile = async (source) => {
    if (refused(source)) {
      throw refusal();
    }
    return compile(source);
  };
  WebAssembly.instantiate = async (source, imports) => {
    if (refused(source)) {
      throw refusal();
    }
    return instantiate(source, imports);
  };
  WebAssembly.compileStreaming = async (response) => WebAssembly.compile(
    await (await response).arrayBuffer());
  WebAssembly.instantiateStreaming = async (response, imports) => WebAssembly.instantiate(
    await (await response).arrayBuffer(), imports);
};

for (const [where, url, hash, lang] of [['served folder', () => web.site.url, '', 'fr'],
  ['served folder', () => web.site.url, '#lang=es&seed=3', 'es'],
  ['one file', oneFileUrl, '#lang=en', 'en']]) {
  test(`no WebAssembly SIMD (${where}, ${lang}): the notice names the browsers needed`, async () => {
    const { page, context, pageErrors } = await openPage(web.browser, url(),
      { hash, prepare: (c) => c.addInitScript(withoutSimd) });
    assert.equal(await notice(page), NO_SIMD[lang]);
    await page.click('#Button1');
    assert.equal(await notice(page), NO_SIMD[lang]);
    assert.ok(allWhite(await canvasPixels(page)));
    const other = lang === 'en' ? 'fr' : 'en';
    await page.selectOption('#language', other);
    assert.equal(await notice(page), NO_SIMD[other]);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
}

// The notes of index.html that are showing, by language, and the page's language.
const fromDiskNotes = (page) => page.evaluate(() => [document.documentElement.lang,
  [...document.querySelectorAll('.from-disk [lang]')].filter((note) => note.checkVisibility())
    .map((note) => [note.lang, note.textContent.includes('ombrix.html')])]);

test('the folder\'s page opened from disk says to open ombrix.html, in the link\'s language', async () => {
  const context = await web.browser.newContext();
  const page = await context.newPage();
  const site = pathToFileURL(join(webBuild, 'site', 'index.html')).href;
  for (const [hash, lang] of [['', 'fr'], ['#lang=es', 'es'], ['#seed=3&lang=en', 'en'],
    ['#lang=de', 'fr']]) {
    await page.goto(`${site}${hash}`, { waitUntil: 'load' });
    assert.deepEqual(await fromDiskNotes(page), [lang, [[lang, true]]], hash);
    await page.goto('about:blank');
  }
  // The one file opens from disk by design: no such note.
  await page.goto(`${oneFileUrl()}#lang=es`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.deepEqual(await fromDiskNotes(page), ['es', []]);
  await context.close();
});

// The module's draw refuses any frame of 7 x 7 lenslets; every other it draws.
// The page instantiates the module it compiled: the promise gives the instance alone.
const refusingSeven = () => {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const instance = await instantiate(...args);
    const draw = instance.exports.ombrix_draw;
    const ombrix_draw = (lenslets, ...rest) => (lenslets === 7 ? 0 : draw(lenslets, ...rest));
    return { exports: { ...instance.exports, ombrix_draw } };
  };
};

test('a frame the core refuses: a notice in the page\'s language, cleared by the next frame', async () => {
  const { page, context, pageErrors } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=7&noise=999&seed=3', prepare: (c) => c.addInitScript(refusingSeven) });
  assert.equal(await notice(page), 'Lien : noise ignoré (valeur mal formée, hors limites ou sans objet dans ce mode) ; '
    + `valeur par défaut utilisée. ${REFUSED.fr}`);
  assert.ok(allWhite(await canvasPixels(page)));
  assert.equal(await page.isDisabled('#save'), true);
  assert.match(await page.textContent('#description'), /^Aucune image/);

  await page.selectOption('#language', 'en');
  assert.match(await notice(page), new RegExp(`; default used\\. ${REFUSED.en}$`));
  await page.click('#Button1');
  assert.match(await notice(page), new RegExp(`${REFUSED.en}$`));

  await page.focus('#TrackBar1');
  await page.keyboard.press('ArrowRight');
  await page.click('#Button1');
  assert.equal(await notice(page), 'Link: noise ignored (malformed, out of range or not used in this mode); default used.');
  assert.ok(!allWhite(await canvasPixels(page)));
  assert.match(await page.textContent('#description'), /^Frame of 8 x 8 lenslets/);
  assert.deepEqual(pageErrors, []);
  await context.close();
});
