// When the module is missing or broken, or the browser lacks WebAssembly SIMD, the
// page says so in its language where the picture would be, with a white canvas,
// shows no value the core did not give (no slider's, no menu's) and disables what
// needs the core; the language menu still works, and nothing throws. When the
// core refuses a frame, the notice says so. The folder's page opened from disk
// says to open the one file.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { canvasPixels, oneFileUrl, openPage, sharedBrowserAndSite, webBuild } from './browser.mjs';
import { decodePng } from './images.mjs';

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
const BUTTON1 = { fr: 'Lancer Image', en: 'Draw Frame', es: 'Dibujar imagen' };
// The two sliders of the form, and what the mode menu holds, without the core.
const FORM_CAPTIONS = { fr: ['Matrice', 'Bruit'], en: ['Matrix', 'Noise'], es: ['Matriz', 'Ruido'] };
const NO_MENU = { fr: 'indisponible', en: 'unavailable', es: 'no disponible' };
const REFUSED = {
  fr: 'Cette image n\'a pas pu être dessinée : le module de calcul a refusé ses réglages.',
  en: 'This frame could not be drawn: the computing module refused its settings.',
};

const allWhite = (rgba) => rgba.every((byte) => byte === 255);
const notice = (page) => page.textContent('#notice');
const status = (page) => page.textContent('#status');

// What a page without its core shows: where its status lies against the picture,
// every slider's caption, what is disabled, the menus.
const withoutCore = () => {
  const byId = (id) => document.getElementById(id);
  const picture = byId('Image1').getBoundingClientRect();
  const box = byId('status').getBoundingClientRect();
  const sliders = [...document.querySelectorAll('input[type="range"]')];
  return {
    statusOverPicture: box.width > 0 && box.left >= picture.left - 0.5
      && box.right <= picture.right + 0.5 && box.top >= picture.top - 0.5
      && box.bottom <= picture.bottom + 0.5,
    // "D/r0" is a name, not a value.
    valuesShown: sliders.map((slider) => slider.labels[0].textContent)
      .filter((caption) => /\d/.test(caption.replace('D/r0', ''))),
    form: [byId('Label1').textContent, byId('Label2').textContent],
    enabled: [...document.querySelectorAll('main button, main input, main select')]
      .filter((control) => !control.disabled && control.checkVisibility())
      .map((control) => control.id || control.className),
    menus: [...byId('mode').options, ...byId('source').options].map((option) => option.text),
    description: byId('description').textContent,
    notice: byId('notice').textContent,
  };
};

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

// The visible sliders whose thumb shows on screen: pixels of a thumb's colour,
// enabled or disabled, within the slider's box.
async function thumbsShown(page) {
  const sliders = await page.$$eval('input[type="range"]', (all) => all
    .filter((slider) => slider.checkVisibility())
    .map((slider) => ({ id: slider.id, box: slider.getBoundingClientRect().toJSON() })));
  assert.ok(sliders.length >= 8, `${sliders.length} sliders`);
  const { width, rgb } = decodePng(await page.screenshot({ scale: 'css', fullPage: true }));
  const scroll = await page.evaluate(() => window.scrollY);
  const THUMBS = [0x0057b8, 0xb0b0b0];
  return sliders.filter(({ box }) => {
    let count = 0;
    for (let y = Math.ceil(box.top + scroll); y < box.bottom + scroll; ++y) {
      for (let x = Math.ceil(box.left); x < box.right; ++x) {
        const i = (y * width + x) * 3;
        count += THUMBS.includes((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]) ? 1 : 0;
      }
    }
    return count > 0;
  }).map(({ id }) => id);
}

for (const [what, answer, hash, lang] of BROKEN) {
  test(`ombrix.wasm ${what}: why, where the picture would be, and no value the core did not give`, async () => {
    const { page, context, pageErrors } = await openPage(web.browser, web.site.url,
      { hash, prepare: (c) => c.route('**/ombrix.wasm', answer) });
    const other = lang === 'fr' ? 'en' : 'fr';
    assert.equal(await status(page), NO_CORE[lang]);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    assert.deepEqual(await page.evaluate(withoutCore), {
      statusOverPicture: true, valuesShown: [], form: FORM_CAPTIONS[lang],
      enabled: ['full-screen', 'language'], menus: [NO_MENU[lang], NO_MENU[lang]],
      description: '', notice: '',
    });
    assert.ok(allWhite(await canvasPixels(page)));
    assert.deepEqual(await thumbsShown(page), []);

    // On a phone too the reader finds it on the first screen, over the picture.
    await page.setViewportSize({ width: 390, height: 844 });
    const phone = await page.evaluate(withoutCore);
    const top = await page.$eval('#status', (element) => element.getBoundingClientRect().top);
    assert.ok(phone.statusOverPicture && top < 844, `${top} px down`);

    await page.selectOption('#language', other);
    assert.equal(await page.evaluate(() => document.documentElement.lang), other);
    assert.equal(await status(page), NO_CORE[other]);
    assert.equal(await page.textContent('#Button1'), BUTTON1[other]);
    assert.deepEqual((await page.evaluate(withoutCore)).form, FORM_CAPTIONS[other]);
    assert.deepEqual(pageErrors, []);
    await context.close();
  });
}

test('the one file with its module damaged: the same words over the picture', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'ombrix-one-file-'));
  try {
    const page = await readFile(new URL(oneFileUrl()), 'utf8');
    const damaged = page.replace(/(<script type="application\/octet-stream" id="ombrix-wasm">)[^<]*/,
      '$1!not base64!');
    assert.notEqual(damaged, page);
    const file = join(folder, 'ombrix.html');
    await writeFile(file, damaged);
    const opened = await openPage(web.browser, pathToFileURL(file).href);
    assert.equal(await status(opened.page), NO_CORE.fr);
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
    assert.equal(await status(page), NO_SIMD[lang]);
    assert.equal(await page.isDisabled('#Button1'), true);
    assert.ok(allWhite(await canvasPixels(page)));
    const other = lang === 'en' ? 'fr' : 'en';
    await page.selectOption('#language', other);
    assert.equal(await status(page), NO_SIMD[other]);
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
  assert.match(await page.textContent('#description'), /^8 lenslets, /);
  assert.deepEqual(pageErrors, []);
  await context.close();
});
