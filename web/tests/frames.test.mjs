// Frames drawn by the page are the desktop's, bit for bit: a table of frames
// opened by link (closed-loop and detector frames among them), on the served site
// and on the one-file page, every frame of the golden table, and the PNG the page
// saves.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { canvasDigest, canvasPixels, oneFileUrl, openPage, sharedBrowserAndSite } from './browser.mjs';
import { decodePng, differingPixels, rgbOf } from './images.mjs';
import { hashOf, nativePixels, nativeSource } from './native.mjs';

const alternating = (n) => Array.from({ length: n }, (_, i) => (i % 2 ? -240 : 240));
const ramp = (n) => Array.from({ length: n }, (_, i) => Math.trunc(-240 + (480 * i) / (n - 1)));

const FRAMES = [
  { wavefront: 'random', lenslets: 3, noise: 70, seed: 1 },
  { wavefront: 'random', lenslets: 9, noise: 150, seed: 4294967295 },
  { wavefront: 'random', lenslets: 42, noise: 0, seed: 7 },
  { wavefront: 'random', lenslets: 58, noise: 120, seed: 2024, frame: 5 },
  { wavefront: 'random', lenslets: 64, noise: 150, seed: 20240229 },
  { wavefront: 'random', lenslets: 3, noise: 70, displacements: [19, -20, 0] },
  { wavefront: 'random', lenslets: 9, noise: 70, displacements: alternating(9) },
  { wavefront: 'random', lenslets: 64, noise: 70, displacements: ramp(64) },
  { wavefront: 'flat', lenslets: 9, noise: 30, seed: 11 },
  { wavefront: 'tilt', lenslets: 42, noise: 20, seed: 12, amplitude: -60 },
  { wavefront: 'defocus', lenslets: 12, noise: 120, seed: 2024, amplitude: 25 },
  { wavefront: 'defocus', lenslets: 42, noise: 70, displacements: ramp(42), amplitude: 10 },
  { wavefront: 'coma', lenslets: 58, noise: 10, seed: 13, amplitude: 60 },
  { wavefront: 'spherical', lenslets: 64, noise: 0, seed: 14, amplitude: -35 },
  { wavefront: 'turbulence', lenslets: 3, noise: 70, seed: 0, 'd-over-r0': 1, wind: 0 },
  { wavefront: 'turbulence', lenslets: 64, noise: 20, seed: 15, 'd-over-r0': 30, wind: 40, frame: 250 },
  { wavefront: 'turbulence', lenslets: 9, noise: 50, seed: 99, displacements: alternating(9),
    'd-over-r0': 8, wind: 4, frame: 3 },
  { wavefront: 'spherical', lenslets: 20, noise: 30, seed: 4, amplitude: -35, exaggeration: 10 },
  // Closed loops: frame K is the loop run from a flat mirror; the same loop at an
  // earlier frame after a later one has to start again.
  { wavefront: 'turbulence', lenslets: 12, noise: 20, seed: 5, 'd-over-r0': 8, wind: 2, frame: 40,
    loop: 1, gain: '0.50', delay: 1 },
  { wavefront: 'turbulence', lenslets: 12, noise: 20, seed: 5, 'd-over-r0': 8, wind: 2, frame: 10,
    loop: 1, gain: '0.50', delay: 1 },
  { wavefront: 'turbulence', lenslets: 64, noise: 10, seed: 21, 'd-over-r0': 30, wind: 40, frame: 100,
    loop: 1, gain: '1.00', delay: 2, exaggeration: 1 },
  { wavefront: 'defocus', lenslets: 9, noise: 70, seed: 3, amplitude: 40, frame: 6, loop: 1,
    gain: '0.35', delay: 2, exaggeration: 5 },
  { wavefront: 'tilt', lenslets: 42, noise: 0, seed: 8, amplitude: -60, frame: 3, loop: 1,
    gain: '2.50', delay: 1 },
  { wavefront: 'coma', lenslets: 3, noise: 150, seed: 1, amplitude: 60, frame: 0, loop: 1,
    gain: '0.00', delay: 2 },
  { wavefront: 'flat', lenslets: 9, noise: 70, displacements: alternating(9), frame: 4, loop: 1,
    gain: '0.50', delay: 1 },
  // The detector: photon and read noise, at the ends of its settings; the sinusoid.
  { wavefront: 'flat', lenslets: 16, seed: 2024, source: 'photons' },
  { wavefront: 'tilt', lenslets: 64, seed: 7, amplitude: -60, source: 'photons', photons: 1000000,
    'read-noise': 20, spot: 8 },
  { wavefront: 'defocus', lenslets: 3, seed: 4294967295, amplitude: 60, source: 'photons',
    photons: 10, 'read-noise': 0, spot: 1 },
  { wavefront: 'sinusoid', lenslets: 30, seed: 3, amplitude: 10, period: 17, source: 'photons',
    photons: 100000, 'read-noise': 2 },
  { wavefront: 'sinusoid', lenslets: 32, noise: 0, seed: 5, amplitude: 30, period: 15 },
  { wavefront: 'turbulence', lenslets: 12, seed: 4, source: 'photons', photons: 5000, 'read-noise': 2,
    frame: 12, loop: 1, gain: '0.40', delay: 1 },
];
const ON_ONE_FILE = [FRAMES[0], FRAMES[10], FRAMES[15], FRAMES[18], FRAMES[26]];

const web = sharedBrowserAndSite();

// Every frame of the list in one page, each opened by changing the link, so the
// core's kept turbulence screen also has to go back and forth.
async function checkFrames(t, pageUrl, frames) {
  const { page, refused, errors } = await openPage(web.browser, pageUrl);
  for (const frame of frames) {
    await t.test(`${frame.wavefront ?? "random"} N=${frame.lenslets} ${hashOf(frame)} against ${nativeSource(frame)}`,
      async () => {
        // Emptied first, so that waiting for it waits for this link's frame.
        await page.evaluate((hash) => {
          document.getElementById('description').textContent = '';
          location.hash = hash;
        }, hashOf(frame));
        await page.waitForFunction((n) => document.getElementById('description').textContent
          .startsWith(`${n} microlentilles, `), frame.lenslets);
        assert.equal(await page.textContent('#notice'), '');
        const shown = rgbOf(await canvasPixels(page));
        assert.equal(differingPixels(shown, nativePixels(frame)), 0);
      });
  }
  assert.deepEqual(refused, []);
  assert.deepEqual(errors, []);
  await page.context().close();
}

test('frames opened by link on the served site match the desktop',
  (t) => checkFrames(t, web.site.url, FRAMES));

test('frames opened by link on the one-file page match the desktop',
  (t) => checkFrames(t, oneFileUrl(), ON_ONE_FILE));

// tests/golden/frames.txt: a frame's link words separated by spaces, then its
// digest, a line: the very words a link carries.
const GOLDEN = new URL('../../tests/golden/frames.txt', import.meta.url);

function goldenLink(line) {
  const words = line.split(' ');
  const digest = words.pop();
  return { hash: `#${words.join('&')}`, digest };
}

test('every frame of the golden table, opened by link, has the table\'s digest', async () => {
  const lines = readFileSync(GOLDEN, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'));
  const { page, refused, errors } = await openPage(web.browser, web.site.url);
  const wrong = [];
  for (const line of lines) {
    const { hash, digest } = goldenLink(line);
    // A frame already on screen, and no notice: the link was read whole.
    await page.evaluate((next) => {
      document.getElementById('description').textContent = '';
      location.hash = next === location.hash ? '' : next;
      location.hash = next;
    }, hash);
    await page.waitForFunction(() => document.getElementById('description').textContent
      .includes(' microlentilles, '));
    assert.equal(await page.textContent('#notice'), '', hash);
    const shown = await canvasDigest(page);
    if (shown !== digest) {
      wrong.push(`${line} -> ${shown}`);
    }
  }
  assert.ok(lines.some((line) => line.includes('source=photons')));
  assert.deepEqual(wrong, []);
  assert.deepEqual(refused, []);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('the saved PNG holds the frame\'s exact pixels', async () => {
  const frame = FRAMES[12];
  const { page, context } = await openPage(web.browser, web.site.url, { hash: hashOf(frame) });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(download.suggestedFilename(), 'ombrix-58-13-000000.png');
  const png = decodePng(await readFile(await download.path()));
  assert.deepEqual([png.width, png.height], [480, 480]);
  assert.equal(differingPixels(png.rgb, nativePixels(frame)), 0);
  await context.close();
});

test('the frames of one animation save under names that differ by the frame number', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=9&noise=50&seed=99&wavefront=turbulence&frame=3' });
  const names = [];
  for (let i = 0; i < 2; ++i) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    names.push(download.suggestedFilename());
    await page.click('#Button1');
  }
  assert.deepEqual(names, ['ombrix-9-99-000003.png', 'ombrix-9-99-000004.png']);
  await context.close();
});
