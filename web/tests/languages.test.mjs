// The page in French, English and Spanish: the language menu and a link's lang=
// change every text, the document's lang attribute and how numbers are written,
// and the RMS error has the exporter's two decimals in each.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, sharedBrowserAndSite } from './browser.mjs';
import { exporterLine } from './native.mjs';

const web = sharedBrowserAndSite();

// Frame 1000 of a tilt: an RMS error with decimals and a frame number in the thousands.
const LINK = '#lenslets=12&noise=20&seed=5&wavefront=tilt&frame=1000';
const EXPORTER = ['--lenslets', 12, '--noise', 20, '--seed', 5, '--wavefront', 'tilt',
  '--frame', 1000];

const shown = () => {
  const byId = (id) => document.getElementById(id);
  return {
    lang: document.documentElement.lang,
    texts: ['Button1', 'Button2', 'Label1', 'Label2', 'amplitude-label', 'gain-label',
      'delay-label', 'save', 'copy', 'flat-mirror', 'new-screen']
      .map((id) => byId(id).textContent),
    named: [byId('language').labels[0].textContent, byId('loop').labels[0].textContent.trim(),
      byId('chart').getAttribute('aria-label'),
      document.querySelector('#mode option[value="defocus"]').textContent],
    explanation: byId('explanation').textContent.slice(0, 27),
    lastFrame: byId('chart-last').textContent,
    rms: byId('rms').textContent,
    description: byId('description').textContent,
  };
};

// The frame's twelve displacements, as the core's sentence lists them.
const SPOTS = Array(12).fill('-?\\d+').join(', ');

// The exporter's RMS error ("1.23") as each language writes it.
const EXPECTED = {
  fr: (rms) => ({
    lang: 'fr',
    texts: ['Lancer Image', 'Lancer Animation', 'Matrice 12 x 12', 'Bruit: 20', 'Amplitude : 10 px',
      'Gain : 0,50', 'Retard : 1 image', 'Enregistrer l\'image', 'Copier le lien', 'Miroir à plat',
      'Nouvel écran'],
    named: ['Langue', 'Boucle fermée', 'Courbe des erreurs RMS des dernières images',
      'Défocalisation'],
    explanation: 'Un front d\'onde incliné dép',
    lastFrame: '1\u202f000',  // a narrow no-break space between thousands
    rms: `Erreur RMS : ${rms.replace('.', ',')} rad`,
    description: new RegExp('^12 microlentilles, front d\'onde basculement, déplacements des '
      + `taches : ${SPOTS}, bruit uniforme, erreur RMS ${rms.replace('.', ',')} rad, rapport de `
      + 'Strehl \\d,\\d\\d\\.$'),
  }),
  en: (rms) => ({
    lang: 'en',
    texts: ['Draw Frame', 'Run Animation', 'Matrix 12 x 12', 'Noise: 20', 'Amplitude: 10 px',
      'Gain: 0.50', 'Delay: 1 frame', 'Save the picture', 'Copy the link', 'Flat mirror',
      'New screen'],
    named: ['Language', 'Closed loop', 'RMS errors of the last frames', 'Defocus'],
    explanation: 'A tilted wavefront moves ev',
    lastFrame: '1,000',
    rms: `RMS error: ${rms} rad`,
    description: new RegExp(`^12 lenslets, tilt wavefront, spot displacements: ${SPOTS}, `
      + `uniform noise, RMS error ${rms} rad, Strehl ratio \\d\\.\\d\\d\\.$`),
  }),
  es: (rms) => ({
    lang: 'es',
    texts: ['Dibujar imagen', 'Iniciar animación', 'Matriz 12 x 12', 'Ruido: 20', 'Amplitud: 10 px',
      'Ganancia: 0,50', 'Retardo: 1 imagen', 'Guardar la imagen', 'Copiar el enlace',
      'Espejo plano', 'Nueva pantalla'],
    named: ['Idioma', 'Lazo cerrado', 'Curva de los errores RMS de las últimas imágenes',
      'Desenfoque'],
    explanation: 'Un frente de onda inclinado',
    lastFrame: '1000',  // Spanish groups thousands only from five digits on
    rms: `Error RMS: ${rms.replace('.', ',')} rad`,
    description: new RegExp('^12 microlentes, frente de onda inclinación, desplazamientos de las '
      + `manchas: ${SPOTS}, ruido uniforme, error RMS ${rms.replace('.', ',')} rad, razón de Strehl `
      + '\\d,\\d\\d\\.$'),
  }),
};

// The RMS error as the exporter prints it, or as the page does in English when
// the build has no exporter.
async function exporterRms(page, t) {
  const line = exporterLine(EXPORTER);
  if (line === null) {
    t.diagnostic('no OMBRIX_FRAME: the RMS error is not compared with the exporter\'s');
    await page.selectOption('#language', 'en');
    return (await page.textContent('#rms')).match(/^RMS error: (\d+\.\d\d) rad$/)[1];
  }
  return line.match(/RMS error (\d+\.\d\d) rad/)[1];
}

function assertShown(actual, expected, label) {
  const { description, ...rest } = expected;
  assert.match(actual.description, description, label);
  assert.deepEqual({ ...actual, description: 'checked' }, { ...rest, description: 'checked' }, label);
}

test('the language menu changes every text, the lang attribute and the numbers', async (t) => {
  const { page, context, errors } = await openPage(web.browser, web.site.url, { hash: LINK });
  const rms = await exporterRms(page, t);
  assert.deepEqual(await page.$$eval('#language option', (all) => all.map((o) => [o.value,
    o.textContent, o.lang])), [['fr', 'Français', 'fr'], ['en', 'English', 'en'],
    ['es', 'Español', 'es']]);
  for (const lang of ['fr', 'es', 'en', 'fr']) {
    await page.selectOption('#language', lang);
    assertShown(await page.evaluate(shown), EXPECTED[lang](rms), lang);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('lang= in a link opens the page in its language, the menu on it', async (t) => {
  for (const lang of ['en', 'es']) {
    const { page, context } = await openPage(web.browser, web.site.url,
      { hash: `${LINK}&lang=${lang}` });
    const actual = await page.evaluate(shown);
    assert.equal(await page.$eval('#language', (menu) => menu.value), lang);
    assertShown(actual, EXPECTED[lang](await exporterRms(page, t)), lang);
    await context.close();
  }
  // The language alone draws no frame.
  const { page, context } = await openPage(web.browser, web.site.url, { hash: '#lang=es' });
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
    document.getElementById('save').disabled, document.getElementById('description').textContent]),
  ['es', true, 'Todavía no hay imagen: pulse «Dibujar imagen».']);
  await context.close();
});
