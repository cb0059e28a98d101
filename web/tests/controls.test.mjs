// The window's behaviour: keys and Tab order, sliders that only rewrite their
// labels, the animation's timing, the wavefront panel, the detector's controls
// and plot, the spoken description, and touch.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, followHash, openPage, sharedBrowserAndSite } from './browser.mjs';
import { rgbOf, differingPixels } from './images.mjs';
import { exporterTable, hashOf, nativeDescription, nativePixels } from './native.mjs';

const web = sharedBrowserAndSite();

const value = (page, id) => page.$eval(`#${id}`, (element) => Number(element.value));

test('Tab order starts Button1, Button2, TrackBar1, TrackBar2, then the panel', async () => {
  const { page, context } = await openPage(web.browser, web.site.url);
  const order = [await page.evaluate(() => document.activeElement.id)];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['Button1', 'Button2', 'TrackBar1', 'TrackBar2', 'mode']);
  await context.close();
});

test('slider keys step like the desktop and only rewrite the label', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, { hash: '#seed=5' });
  const before = await canvasPixels(page);
  const steps = [
    ['TrackBar1', 'ArrowRight', 4, 'Matrice 4 x 4'],
    ['TrackBar1', 'PageUp', 6, 'Matrice 6 x 6'],
    ['TrackBar1', 'ArrowUp', 7, 'Matrice 7 x 7'],
    ['TrackBar1', 'PageDown', 5, 'Matrice 5 x 5'],
    ['TrackBar1', 'ArrowLeft', 4, 'Matrice 4 x 4'],
    ['TrackBar1', 'Home', 3, 'Matrice 3 x 3'],
    ['TrackBar1', 'ArrowDown', 3, 'Matrice 3 x 3'],
    ['TrackBar1', 'End', 64, 'Matrice 64 x 64'],
    ['TrackBar1', 'PageUp', 64, 'Matrice 64 x 64'],
    ['TrackBar2', 'PageDown', 68, 'Bruit: 68'],
    ['TrackBar2', 'End', 150, 'Bruit: 150'],
    ['TrackBar2', 'ArrowRight', 150, 'Bruit: 150'],
    ['TrackBar2', 'Home', 0, 'Bruit: 0'],
    ['TrackBar2', 'PageDown', 0, 'Bruit: 0'],
    ['TrackBar2', 'PageUp', 2, 'Bruit: 2'],
  ];
  for (const [slider, key, expected, label] of steps) {
    await page.focus(`#${slider}`);
    await page.keyboard.press(key);
    assert.equal(await value(page, slider), expected, `${slider} ${key}`);
    const labelId = slider === 'TrackBar1' ? 'Label1' : 'Label2';
    assert.equal(await page.textContent(`#${labelId}`), label);
  }
  assert.ok((await canvasPixels(page)).equals(before), 'the picture waits for the next frame');
  await page.click('#Button1');
  assert.match(await page.textContent('#description'), /^64 microlentilles, front d'onde aléatoire, /);
  await context.close();
});

// The time of every picture put on the sensor's canvas (not the chart's), and of
// each click on Button2.
const recordFrames = () => {
  window.frameTimes = [];
  window.toggleTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function recorded(...args) {
    if (this.canvas.id === 'Image1') {
      window.frameTimes.push(performance.now());
    }
    return put.apply(this, args);
  };
  document.addEventListener('click', (event) => {
    if (event.target.id === 'Button2') {
      window.toggleTimes.push(performance.now());
    }
  }, true);
};

test('the animation: first frame 250 ms after the click, then every 250 ms, never queued', async () => {
  const { page, context } = await openPage(web.browser, web.site.url);
  await page.evaluate(recordFrames);
  await page.click('#Button2');
  assert.equal(await page.getAttribute('#Button2', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#description', 'aria-live'), 'off');
  await page.waitForTimeout(1150);
  // A main thread held for a second: the ticks due meanwhile come as one frame.
  const unblocked = await page.evaluate(() => {
    const end = performance.now() + 1000;
    while (performance.now() < end) { /* busy */ }
    return performance.now();
  });
  await page.waitForTimeout(150);
  await page.click('#Button2');
  const stopped = await page.evaluate(() => window.frameTimes.length);
  await page.waitForTimeout(600);
  const { frameTimes, toggleTimes } = await page.evaluate(() => ({
    frameTimes: window.frameTimes, toggleTimes: window.toggleTimes }));
  assert.equal(await page.getAttribute('#Button2', 'aria-pressed'), 'false');
  assert.equal(await page.getAttribute('#description', 'aria-live'), 'polite');

  const first = frameTimes[0] - toggleTimes[0];
  assert.ok(first >= 200 && first < 600, `first frame after ${first} ms`);
  const beforeBlock = frameTimes.filter((t) => t < unblocked - 1000).length;
  assert.ok(beforeBlock >= 3 && beforeBlock <= 5, `${beforeBlock} frames in 1150 ms`);
  const burst = frameTimes.filter((t) => t >= unblocked && t < unblocked + 150).length;
  assert.ok(burst <= 1, `${burst} frames right after the main thread was freed`);
  assert.equal(frameTimes.length, stopped, 'no frame after the second click');
  await context.close();
});

test('a panel change redraws the frame on screen with its seed, at once', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=12&noise=120&seed=2024' });
  // A setting the mode takes is shown and enabled; the others are neither.
  const enabled = async () => page.evaluate(() => ['amplitude', 'd-over-r0', 'wind']
    .map((id) => {
      const slider = document.getElementById(id);
      return !slider.disabled && slider.closest('.setting').checkVisibility();
    }));
  const modes = [
    ['random', [false, false, false], 'Erreur RMS : –'],
    ['flat', [false, false, false], /^Erreur RMS : \d+,\d\d rad$/],
    ['defocus', [true, false, false], /^Erreur RMS : \d+,\d\d rad$/],
    ['turbulence', [false, true, true], /^Erreur RMS : \d+,\d\d rad$/],
  ];
  for (const [mode, sliders, rms] of modes) {
    await page.selectOption('#mode', mode);
    assert.deepEqual(await enabled(), sliders, mode);
    assert.match(await page.textContent('#rms'), rms instanceof RegExp ? rms : new RegExp(`^${rms}$`));
    const frame = { wavefront: mode, lenslets: 12, noise: 120, seed: 2024 };
    assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0, mode);
  }
  // A slider of the panel, from the keyboard: D/r0 up by the page step.
  await page.focus('#d-over-r0');
  await page.keyboard.press('PageUp');
  assert.equal(await page.textContent('#d-over-r0-label'), 'D/r0 : 10');
  const frame = { wavefront: 'turbulence', lenslets: 12, noise: 120, seed: 2024, 'd-over-r0': 10 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0);
  await context.close();
});

// What the page says of a frame is the core's sentence, word for word as the
// window says it (web_native_frame makes it natively), in each language and after
// each switch of language: a closed loop drawn exaggerated, a sinusoid at the
// lenslet pitch (which the sensor cannot see), a detector's photons.
test('the description speaks each frame in the core\'s words; the RMS error agrees with it', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=3&displacements=19,-20,0' });
  const live = await page.$eval('#description', (e) => [e.getAttribute('aria-live'),
    e.getAttribute('aria-atomic')]);
  assert.deepEqual(live, ['polite', 'true']);
  assert.equal(await page.textContent('#description'),
    '3 microlentilles, front d\'onde aléatoire, déplacements des taches : 19, -20, 0.');
  await page.selectOption('#mode', 'tilt');
  const rms = (await page.textContent('#rms')).match(/(\d+,\d\d) rad/)[1];
  assert.match(await page.textContent('#description'),
    new RegExp(`^3 microlentilles, front d'onde basculement, .*, erreur RMS ${rms} rad, rapport de Strehl \\d,\\d\\d\\.$`));
  const frames = [
    { lenslets: 5, noise: 0, seed: 3, wavefront: 'tilt', amplitude: 20, exaggeration: 4, loop: 1,
      gain: '0.35', delay: 2, frame: 3 },
    { lenslets: 16, noise: 10, seed: 7, wavefront: 'sinusoid', period: 30 },
    { lenslets: 8, seed: 11, wavefront: 'defocus', source: 'photons', photons: 1000,
      'read-noise': 2 },
  ];
  for (const frame of frames) {
    await followHash(page, hashOf(frame));
    for (const lang of ['en', 'es', 'fr']) {
      await page.selectOption('#language', lang);
      assert.equal(await page.textContent('#description'), nativeDescription(frame, lang),
        `${frame.wavefront} ${lang}`);
    }
  }
  await context.close();
});

test('every control has a name for screen readers', async () => {
  const { page, context } = await openPage(web.browser, web.site.url);
  const names = [
    ['button', 'Lancer Image'], ['button', 'Lancer Animation'], ['slider', 'Matrice 3 x 3'],
    ['slider', 'Bruit: 70'], ['combobox', 'Mode'], ['button', 'Enregistrer l\'image'],
    ['button', 'Copier le lien'], ['combobox', 'Langue'],
    ['img', 'Image du capteur'], ['slider', 'Exagération : x1'], ['checkbox', 'Boucle fermée'],
    ['slider', 'Gain : 0,50'], ['slider', 'Retard : 1 image'], ['button', 'Miroir à plat'],
    ['button', 'Nouvel écran'], ['img', 'Courbe des erreurs RMS des dernières images'],
    ['combobox', 'Source du bruit'], ['img', 'Courbe du basculement du résidu des dernières images'],
  ];
  for (const [role, name] of names) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
  }
  // The calibration's, once its section is open.
  await page.click('#calibration summary');
  for (const [role, name] of [['slider', 'Décalage du miroir : 0,00 pas'],
    ['slider', 'Poussée : 25 % de la fenêtre'], ['combobox', 'Reconstructeur'],
    ['slider', 'Modes gardés : 3'], ['button', 'Calibrer']]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
  }
  const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, input, select')]
    .filter((e) => !e.labels?.length && !e.textContent.trim() && !e.getAttribute('aria-label'))
    .map((e) => e.id));
  assert.deepEqual(unnamed, []);
  await context.close();
});

// The plot's reading and the panel's count as the exporter's table gives them:
// the lenslet's photons, its centroid and true displacement to two decimals, and
// the spots out of their window.
async function checkReading(t, page, frame, lenslet) {
  const reading = await page.textContent('#plot-reading');
  const numbers = reading.replaceAll('\u202f', '').match(/-?\d+(,\d+)?/g)
    .map((number) => number.replace(',', '.'));
  const table = exporterTable(frame);
  if (!table) {
    t.diagnostic('no OMBRIX_FRAME: the reading is not checked against the table');
    return;
  }
  const row = table[lenslet - 1];
  // photons detected, expected, centroid, true centre, error
  assert.deepEqual([numbers[0], numbers[2], numbers[3]],
    [row.photons, row.centroid, row.true_displacement], reading);
  const out = table.filter((r) => r.in_window === '0').length;
  assert.equal(await page.textContent('#out-of-window'), `Taches hors fenêtre : ${out}`);
}

test('the detector plot: with photons only, from the middle lenslet, its reading the table\'s',
  async (t) => {
    const frame = { wavefront: 'turbulence', lenslets: 16, seed: 2024, source: 'photons', photons: 2000,
      'read-noise': 2 };
    const { page, context, errors } = await openPage(web.browser, web.site.url,
      { hash: '#lenslets=16&seed=2024&wavefront=turbulence&source=photons&photons=2000&read-noise=2' });
    const names = [['slider', 'Photons par image : 2\u202f000'], ['slider', 'Bruit de lecture : 2 e-'],
      ['slider', 'Taille de la tache : x1'], ['slider', 'Fenêtre : 16 pixels'],
      ['slider', 'Microlentille : 8'],
      ['img', 'Comptes du détecteur sous une microlentille']];
    for (const [role, name] of names) {
      assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
    }
    assert.equal(await page.getAttribute('#photons', 'aria-valuetext'), names[0][1]);
    assert.deepEqual([await value(page, 'plot-lenslet'), await page.$eval('#plot-lenslet',
      (slider) => Number(slider.max))], [8, 16]);
    await checkReading(t, page, frame, 8);
    // Another lenslet changes the plot only.
    const picture = await canvasPixels(page);
    const plot = await canvasPixels(page, 'plot');
    await page.focus('#plot-lenslet');
    await page.keyboard.press('End');
    assert.equal(await page.textContent('#plot-lenslet-label'), 'Microlentille : 16');
    await checkReading(t, page, frame, 16);
    assert.ok((await canvasPixels(page)).equals(picture));
    assert.ok(!(await canvasPixels(page, 'plot')).equals(plot));
    // Fewer lenslets: the chosen one clamps to the last.
    const fewer = { ...frame, lenslets: 9 };
    await page.evaluate(() => {
      location.hash = '#lenslets=9&seed=2024&wavefront=turbulence&source=photons&photons=2000&read-noise=2';
    });
    await page.waitForFunction(() => document.getElementById('Label1').textContent === 'Matrice 9 x 9');
    assert.deepEqual([await value(page, 'plot-lenslet'), await page.$eval('#plot-lenslet',
      (slider) => Number(slider.max))], [9, 9]);
    await checkReading(t, page, fewer, 9);
    // The uniform source: no detector settings, no plot; the count stays in a
    // wavefront mode and goes in the random one.
    const hidden = () => page.evaluate(() => ['detector-settings', 'plot-figure']
      .map((id) => document.getElementById(id).hidden));
    assert.deepEqual(await hidden(), [false, false]);
    await page.selectOption('#source', 'uniform');
    assert.deepEqual(await hidden(), [true, true]);
    assert.match(await page.textContent('#out-of-window'), /^Taches hors fenêtre : \d+$/);
    await page.selectOption('#mode', 'random');
    assert.equal(await page.textContent('#out-of-window'), '');
    await page.selectOption('#mode', 'flat');
    await page.selectOption('#source', 'photons');
    assert.deepEqual(await hidden(), [false, false]);
    assert.deepEqual(errors, []);
    await context.close();
  });

test('touch: a tap draws a frame and a tap toggles the animation', async () => {
  const context = await web.browser.newContext({ hasTouch: true, isMobile: true,
    viewport: { width: 412, height: 900 }, deviceScaleFactor: 2.625 });
  const page = await context.newPage();
  await page.goto(`${web.site.url}index.html`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.tap('#Button1');
  assert.match(await page.textContent('#description'), /^3 microlentilles, /);
  await page.tap('#Button2');
  assert.equal(await page.getAttribute('#Button2', 'aria-pressed'), 'true');
  await page.tap('#Button2');
  // 480 raster pixels on 412 CSS pixels at 2.625: 2 device pixels each, not 2.625.
  const width = await page.$eval('#Image1', (e) => e.getBoundingClientRect().width);
  assert.ok(Math.abs(width * 2.625 - 960) < 0.1, `${width} CSS pixels`);
  await context.close();
});

// A sensor worse than no correction says so beside its figures: 3 lenslets, 100
// photons and 3 e- of read noise rebuild a turbulent wavefront (1.63 rad RMS) with
// more error than it has (3.79 rad); a converged loop's residual, less than what
// comes in, says nothing.
test('a sensor that does worse than no correction says so', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=3&seed=2024&wavefront=turbulence&source=photons&photons=100&read-noise=3' });
  const [rms, incoming] = await Promise.all(['#rms', '#incoming'].map(async (id) =>
    Number((await page.textContent(id)).match(/(\d+,\d\d) rad/)[1].replace(',', '.'))));
  assert.ok(rms > incoming, `${rms} against ${incoming}`);
  assert.equal(await page.textContent('#worse'), 'L\'erreur de la chaîne reconstruite dépasse le '
    + 'front d\'onde incident : ce capteur fait pire que pas de correction du tout.');
  await followHash(page, '#lenslets=16&noise=0&seed=1&wavefront=tilt&amplitude=30&loop=1&frame=20');
  assert.equal(await page.textContent('#worse'), '');
  await context.close();
});
