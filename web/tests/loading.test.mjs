// While the module loads over a slow network: from the first paint, every text
// in the page's language, the picture saying that the core is loading, and no
// control showing a value the core has not given or answering before it can;
// then, once the module arrives, the page as it always starts.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { canvasPixels, oneFileUrl, sharedBrowserAndSite, webBuild } from './browser.mjs';

const web = sharedBrowserAndSite();
const wasm = await readFile(join(webBuild, 'site', 'ombrix.wasm'));

const LOADING = {
  fr: 'Chargement du module de calcul…',
  en: 'Loading the computing module…',
  es: 'Cargando el módulo de cálculo…',
};
const TEXTS = {
  fr: { buttons: ['Lancer Image', 'Lancer Animation'], form: ['Matrice', 'Bruit'],
    panel: 'Front d\'onde', activities: 'Activités', menu: 'chargement…' },
  en: { buttons: ['Draw Frame', 'Run Animation'], form: ['Matrix', 'Noise'], panel: 'Wavefront',
    activities: 'Activities', menu: 'loading…' },
  es: { buttons: ['Dibujar imagen', 'Iniciar animación'], form: ['Matriz', 'Ruido'], panel: 'Frente de onda',
    activities: 'Actividades', menu: 'cargando…' },
};

// What the page shows, read in the page; as an init script, `window.firstPaint`
// holds it as it was at the first rendering that shows the page, before it was
// painted.
const pageState = () => {
  const byId = (id) => document.getElementById(id);
  const text = (id) => byId(id)?.textContent ?? null;
  const sliders = [...document.querySelectorAll('input[type="range"]')];
  return {
    lang: document.documentElement.lang,
    buttons: [text('Button1'), text('Button2')],
    form: [text('Label1'), text('Label2')],
    panel: text('panel-title'),
    activities: document.querySelector('#activities summary')?.textContent ?? null,
    menu: byId('mode') ? [...byId('mode').options].map((option) => option.text) : null,
    status: text('status'),
    // Captions with a number in them ("D/r0" is a name).
    values: sliders.map((slider) => slider.labels[0]?.textContent ?? '')
      .filter((caption) => /\d/.test(caption.replace('D/r0', ''))),
    enabled: sliders.concat([...document.querySelectorAll('main button, main select')])
      .filter((control) => !control.disabled && control.checkVisibility())
      .map((control) => control.id),
  };
};

const atFirstPaint = `(() => {
  const shown = () => {
    const page = document.querySelector('main');
    if (page && getComputedStyle(page).visibility === 'visible') {
      window.firstPaint = (${pageState})();
    } else {
      requestAnimationFrame(shown);
    }
  };
  requestAnimationFrame(shown);
})();`;

for (const [hash, lang] of [['', 'fr'], ['#lang=en', 'en'], ['#lang=es&lenslets=5&seed=3', 'es']]) {
  test(`a slow module (${lang}): texts and the loading words from the first paint, nothing to press yet`, async () => {
    const context = await web.browser.newContext();
    let release;
    const released = new Promise((resolve) => {
      release = resolve;
    });
    await context.route('**/ombrix.wasm', async (route) => {
      await released;
      await route.fulfill({ status: 200, contentType: 'application/wasm', body: wasm });
    });
    await context.addInitScript(atFirstPaint);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${web.site.url}index.html${hash}`);
    await page.waitForFunction(() => window.firstPaint);
    const t = TEXTS[lang];
    const waiting = { lang, buttons: t.buttons, form: t.form, panel: t.panel,
      activities: t.activities, menu: [t.menu], status: LOADING[lang], values: [],
      enabled: ['full-screen', 'language'] };
    assert.deepEqual(await page.evaluate(() => window.firstPaint), waiting, 'at the first paint');
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(pageState), waiting, 'still waiting');
    assert.ok((await canvasPixels(page)).every((byte) => byte === 255), 'a white picture');

    release();
    await page.waitForSelector('body[data-ready="true"]');
    const started = await page.evaluate(pageState);
    assert.equal(started.status, '');
    assert.equal(started.form[0], `${t.form[0]} ${hash.includes('lenslets=5') ? '5 x 5' : '3 x 3'}`);
    assert.ok(started.enabled.includes('Button1') && started.enabled.includes('TrackBar1'));
    assert.equal(started.menu.length > 1, true);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('the one file: its texts at the first paint too', async () => {
  const context = await web.browser.newContext();
  await context.addInitScript(atFirstPaint);
  const page = await context.newPage();
  await page.goto(`${oneFileUrl()}#lang=en`);
  await page.waitForFunction(() => window.firstPaint);
  const first = await page.evaluate(() => window.firstPaint);
  assert.deepEqual([first.lang, first.buttons, first.panel, first.activities],
    ['en', TEXTS.en.buttons, TEXTS.en.panel, TEXTS.en.activities]);
  // The module it carries may have been compiled by then, or not yet.
  if (first.status === LOADING.en) {
    assert.deepEqual([first.values, first.enabled], [[], ['full-screen', 'language']]);
  } else {
    assert.deepEqual([first.status, first.form], ['', ['Matrix 3 x 3', 'Noise: 70']]);
  }
  await context.close();
});
