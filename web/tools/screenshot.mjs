// Remakes the web edition's screenshots in docs/: web.png, the one-file page in
// Chromium with a defocus frame; web-loop.png, web-1920.png, web-phone-portrait.png
// and web-phone-landscape.png, a closed loop on turbulence stepped 30 frames from
// a flat mirror, at 1366 x 768, on a 1920 x 1080 projector and on a 390 x 844
// phone both ways up (upright, the whole page); web-forced-colours.png, the
// defocus frame in a contrast theme (forced colours) with the animation running;
// web-detector.png, turbulence measured by the detector, with its plot;
// web-1920-nolink.png, the page opened without a link on a 1920 x 1080 projector,
// after one click on "Lancer Image"; web-loading.png, the served folder at
// 1366 x 768 while its module has not arrived (held back by the route).
// web-projector.png, the closed loop in the projector palette at 1366 x 768, and
// web-colour-blind.png, a defocus with spots out of their windows in the
// colour-blind palette, each with its colour key. web-calibration.png, the fifth
// step of a calibration of a mirror slipped by 0.35 of the pitch, its section open
// with the matrix and the singular values; web-rejection.png, a drifting sinusoid
// under the loop, its measured rejection on the curve |E(nu)|; web-ringing.png, a
// loop whose gain went from 0.50 to 2.10 at frame 31, ringing in the tilt chart.
// Usage, after scripts/build-web: node web/tools/screenshot.mjs [FILE.png ...]
// (only the files named, when any are).

import { join } from 'node:path';
import { launch, oneFileUrl, serveSite } from '../tests/browser.mjs';

const docs = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../../docs');
const LOOP = '#lenslets=20&noise=5&seed=2024&wavefront=turbulence&d-over-r0=8&wind=1&loop=1&gain=0.50&delay=1';
const LOOP_FRAMES = 30;
const DETECTOR = '#lenslets=16&seed=2024&wavefront=turbulence&d-over-r0=8&wind=4&source=photons&photons=2000&read-noise=2&spot=3';

const SHOTS = [
  { file: 'web.png', viewport: { width: 860, height: 640 }, scale: 1, fullPage: true,
    hash: '#lenslets=12&noise=40&seed=2024&wavefront=defocus&amplitude=25', steps: 0 },
  { file: 'web-loop.png', viewport: { width: 1366, height: 768 }, scale: 1, fullPage: false,
    hash: LOOP, steps: LOOP_FRAMES },
  { file: 'web-1920.png', viewport: { width: 1920, height: 1080 }, scale: 1,
    fullPage: false, hash: LOOP, steps: LOOP_FRAMES },
  // A phone's density; the picture saved at one pixel per CSS pixel.
  { file: 'web-phone-portrait.png', viewport: { width: 390, height: 844 }, scale: 3,
    mobile: true, fullPage: true, hash: LOOP, steps: LOOP_FRAMES },
  { file: 'web-phone-landscape.png', viewport: { width: 844, height: 390 }, scale: 3,
    mobile: true, fullPage: false, hash: LOOP, steps: LOOP_FRAMES },
  { file: 'web-forced-colours.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, forcedColors: true, animate: true, steps: 0,
    hash: '#lenslets=12&noise=40&seed=2024&wavefront=defocus&amplitude=25' },
  { file: 'web-detector.png', viewport: { width: 1366, height: 768 }, scale: 1, fullPage: true,
    hash: DETECTOR, steps: 0 },
  { file: 'web-1920-nolink.png', viewport: { width: 1920, height: 1080 }, scale: 1,
    fullPage: false, hash: '', steps: 1 },
  { file: 'web-loading.png', viewport: { width: 1366, height: 768 }, scale: 1, fullPage: false,
    hash: '', steps: 0, loading: true },
  { file: 'web-projector.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, hash: `${LOOP}&palette=projector`, steps: LOOP_FRAMES },
  { file: 'web-calibration.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, steps: 0, calibration: true, scrollTo: '#values-legend',
    hash: '#lenslets=16&noise=0&seed=2024&wavefront=tilt&misregistration=0.35&calibration-step=4' },
  { file: 'web-rejection.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, steps: 0, scrollTo: '#rejection-figure',
    hash: '#lenslets=32&noise=0&seed=5&wavefront=sinusoid&amplitude=20&period=240&wind=16'
      + '&loop=1&frame=300' },
  { file: 'web-ringing.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, steps: 0, scrollTo: '#tilt',
    hash: '#lenslets=16&noise=10&seed=2024&wavefront=tilt&amplitude=30&loop=1'
      + '&gain=0.50,31:2.10&delay=1&frame=60' },
  { file: 'web-colour-blind.png', viewport: { width: 1366, height: 768 }, scale: 1,
    fullPage: false, steps: 0, hash: '#lenslets=12&noise=20&seed=2024&wavefront=defocus'
      + '&amplitude=5&exaggeration=5&palette=colour-blind' },
];
const chosen = process.argv.slice(2);

const browser = await launch();
const site = await serveSite();
for (const shot of SHOTS.filter(({ file }) => !chosen.length || chosen.includes(file))) {
  const page = await browser.newPage({ viewport: shot.viewport, deviceScaleFactor: shot.scale,
    isMobile: Boolean(shot.mobile), hasTouch: Boolean(shot.mobile) });
  if (shot.loading) {
    // The served folder, its module never answered: the page as it waits.
    await page.route('**/ombrix.wasm', () => {});
    await page.goto(`${site.url}index.html${shot.hash}`);
    await page.waitForSelector('html[data-texts]');
  } else {
    await page.goto(`${oneFileUrl()}${shot.hash}`);
    await page.waitForSelector('body[data-ready="true"]');
  }
  if (shot.forcedColors) {
    await page.emulateMedia({ forcedColors: 'active' });
  }
  for (let i = 0; i < shot.steps; ++i) {
    await page.click('#Button1');
  }
  if (shot.animate) {
    await page.click('#Button2');
  }
  if (shot.calibration) {
    await page.click('#calibration summary');
    await page.waitForFunction(() => !document.querySelector('#matrix').closest('figure').hidden);
  }
  if (shot.scrollTo) {
    await page.locator(shot.scrollTo).scrollIntoViewIfNeeded();
  }
  if (!shot.loading) {
    await page.locator(shot.animate ? '#Button2' : '#Button1').blur();
  }
  await page.mouse.move(shot.viewport.width - 1, shot.viewport.height - 1);
  const output = join(docs, shot.file);
  await page.screenshot({ path: output, fullPage: shot.fullPage, scale: 'css' });
  await page.close();
  console.log(`wrote ${output}`);
}
await browser.close();
await site.close();
