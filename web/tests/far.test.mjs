// A far frame (a closed loop's or drifting turbulence's, many frames from the
// last one made) is computed in a worker: a progress line over the picture in
// the page's language, the controls answering meanwhile, a newer request
// stopping an older one, and the exporter's pixels at the end; on the served
// folder and on the one file, and on the page itself where no worker can start.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, oneFileUrl, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { exporterTable, hashOf, nativeDescription, nativePixels } from './native.mjs';

const web = sharedBrowserAndSite();

// The frame: the last one of a closed loop on turbulence in the strongest
// wind, with every lenslet.
const FAR = { wavefront: 'turbulence', lenslets: 64, noise: 70, seed: 5, 'd-over-r0': 8, wind: 40,
  frame: 99990, loop: 1, gain: '0.50', delay: 1 };
// Whole numbers as French writes them: a narrow no-break space between thousands.
const PROGRESS = /^Calcul de l'image \d{1,3}(\u202f\d{3})* sur 99\u202f990…$/;

const status = (page) => page.textContent('#status');
const frameShown = (page, frame) => page.waitForFunction((number) => document
  .getElementById('status').textContent === '' && document.getElementById('chart-last')
  .textContent.replace(/\D/g, '') === String(number), frame.frame, { timeout: 120000 });
const samePixels = async (page, frame) => differingPixels(rgbOf(await canvasPixels(page)),
  nativePixels(frame));

test('a far frame: a progress line over the picture, the controls answering, the exporter\'s pixels', async () => {
  const { page, context, pageErrors } = await openPage(web.browser, web.site.url,
    { hash: hashOf(FAR) });
  assert.match(await status(page), PROGRESS);
  assert.equal(await page.getAttribute('#Image1', 'aria-busy'), 'true');
  // The page answers while the frame is computed: a key moves a slider, the menu
  // changes the language, progress line included.
  await page.focus('#TrackBar1');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await page.textContent('#Label1'), 'Matrice 63 x 63');
  await page.keyboard.press('ArrowRight');
  await page.selectOption('#language', 'en');
  assert.match(await status(page), /^Computing frame [\d,]+ of 99,990…$/);
  assert.match(await status(page), /./, 'the frame still on its way');
  await page.selectOption('#language', 'fr');

  await frameShown(page, FAR);
  assert.equal(await samePixels(page, FAR), 0);
  // The worker's frame is described as the window describes frame 99,990 of that loop.
  assert.equal(await page.textContent('#description'), nativeDescription(FAR, 'fr'));
  assert.equal(page.workers().length, 1);

  // The next frame goes on from there, in the worker that holds the loop.
  await page.click('#Button1');
  const next = { ...FAR, frame: FAR.frame + 1 };
  await frameShown(page, next);
  assert.equal(await samePixels(page, next), 0);
  assert.deepEqual(pageErrors, []);
  await context.close();
});

test('a newer request stops the far frame on its way: only the newer one is shown', async () => {
  const context = await web.browser.newContext();
  // Every line the progress takes, in order.
  await context.addInitScript(() => {
    window.told = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      new MutationObserver(() => window.told.push(status.textContent))
        .observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  const page = await context.newPage();
  await page.goto(`${web.site.url}index.html${hashOf(FAR)}`);
  await page.waitForFunction(() => window.told.some((line) => line.includes('sur 99')));
  const newer = { ...FAR, seed: 6, frame: 60000 };
  await page.evaluate((hash) => {
    window.told.push('newer');
    location.hash = hash;
  }, hashOf(newer));
  await frameShown(page, newer);
  const told = await page.evaluate(() => window.told);
  const after = told.slice(told.indexOf('newer') + 1).filter((line) => line !== '');
  assert.ok(after.length > 0 && after.every((line) => / sur 60\u202f000…$/.test(line)),
    after.join(' | '));
  assert.equal(await samePixels(page, newer), 0);
  // The older frame never comes after it.
  await page.waitForTimeout(1000);
  assert.equal(await samePixels(page, newer), 0);
  await context.close();
});

// A detector's reading of one lenslet as the plot writes it and as the exporter's
// table gives it: photons detected, centroid and true centre, to two decimals.
async function readings(page, frame, lenslet) {
  const shown = (await page.textContent('#plot-reading')).replaceAll('\u202f', '')
    .match(/-?\d+(,\d+)?/g).map((number) => number.replace(',', '.'));
  const row = exporterTable(frame)[lenslet - 1];
  return [[shown[0], shown[2], shown[3]], [row.photons, row.centroid, row.true_displacement]];
}

test('the one file computes far frames in its worker too, its detector plot included', async () => {
  // Drifting turbulence measured by the detector, 5000 frames on.
  const frame = { wavefront: 'turbulence', lenslets: 16, seed: 2024, 'd-over-r0': 8, wind: 40,
    frame: 5000, source: 'photons', photons: 2000, 'read-noise': 2 };
  const { page, context, pageErrors, refused } = await openPage(web.browser, oneFileUrl(),
    { hash: hashOf(frame) });
  await frameShown(page, frame);
  assert.equal(await samePixels(page, frame), 0);
  assert.equal(page.workers().length, 1);
  const [middle, table] = await readings(page, frame, 8);
  assert.deepEqual(middle, table);
  // Another lenslet: its plot from the worker that drew the frame.
  const plot = await canvasPixels(page, 'plot');
  const before = await page.textContent('#plot-reading');
  await page.focus('#plot-lenslet');
  await page.keyboard.press('End');
  await page.waitForFunction((text) => document.getElementById('plot-reading').textContent
    !== text, before);
  assert.equal(await page.textContent('#plot-lenslet-label'), 'Microlentille : 16');
  assert.deepEqual(...await readings(page, frame, 16));
  assert.ok(!(await canvasPixels(page, 'plot')).equals(plot));
  assert.equal(await samePixels(page, frame), 0);
  assert.deepEqual([pageErrors, refused], [[], []]);
  await context.close();
});

test('where no worker can start, the page computes the far frame itself', async () => {
  const frame = { ...FAR, lenslets: 16, frame: 3000 };
  const { page, context, pageErrors } = await openPage(web.browser, web.site.url, {
    hash: hashOf(frame),
    prepare: (c) => c.addInitScript(() => {
      window.Worker = function Worker() {
        throw new Error('no worker here');
      };
    }),
  });
  await frameShown(page, frame);
  assert.equal(await samePixels(page, frame), 0);
  assert.deepEqual(pageErrors, []);
  await context.close();
});
