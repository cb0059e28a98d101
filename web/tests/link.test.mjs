// Share by link: a link opens the page on exactly its frame, "Copier le lien"
// gives the link of the frame on screen, and a hostile link only ever yields
// defaults, a one-line notice, and no markup.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { nativePixels } from './native.mjs';

const web = sharedBrowserAndSite();

const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

async function copiedLink(page) {
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, await page.evaluate(() => location.href));
  return new URL(copied).hash;
}

test('a link opens its frame at once, and copying gives the same link back', async () => {
  const hash = '#lenslets=12&noise=120&seed=2024';
  const { page, context } = await openPage(web.browser, web.site.url, { hash, permissions: CLIPBOARD });
  assert.deepEqual(await page.evaluate(() => ['TrackBar1', 'TrackBar2', 'Label1', 'Label2']
    .map((id) => document.getElementById(id)[id.startsWith('Label') ? 'textContent' : 'value'])),
  ['12', '120', 'Matrice 12 x 12', 'Bruit : 120']);
  const frame = { mode: 'random', lenslets: 12, noise: 120, seed: 2024 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0);
  assert.equal(await copiedLink(page), hash);
  assert.equal(await page.textContent('#notice'), 'Lien copié dans le presse-papiers.');
  await context.close();
});

test('every frame drawn by "Lancer Image" has a link that opens it again', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, { permissions: CLIPBOARD });
  const cases = [
    // [setup, pattern of the copied link]
    [async () => {}, /^#lenslets=3&noise=70&seed=\d+$/],
    [async () => {
      await page.selectOption('#mode', 'coma');
      await page.focus('#TrackBar1');
      await page.keyboard.press('End');
      await page.focus('#amplitude');
      await page.keyboard.press('Home');
    }, /^#lenslets=64&noise=70&seed=\d+&wavefront=coma&amplitude=-60$/],
    [async () => page.selectOption('#language', 'en'), /^#lenslets=64&noise=70&seed=\d+&wavefront=coma&amplitude=-60&lang=en$/],
  ];
  for (const [setup, pattern] of cases) {
    await setup();
    await page.click('#Button1');
    const hash = await copiedLink(page);
    assert.match(hash, pattern);
    const shown = await canvasPixels(page);
    const again = await openPage(web.browser, web.site.url, { hash });
    assert.ok((await canvasPixels(again.page)).equals(shown), hash);
    await again.context.close();
  }
  await context.close();
});

test('in turbulence the seed stays and each frame advances by one', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, {
    hash: '#lenslets=9&noise=20&seed=77&wavefront=turbulence&d-over-r0=12&wind=6',
    permissions: CLIPBOARD,
  });
  await page.click('#Button1');
  await page.click('#Button1');
  const hash = await copiedLink(page);
  assert.equal(hash, '#lenslets=9&noise=20&seed=77&wavefront=turbulence&d-over-r0=12&wind=6&frame=2');
  const frame = { mode: 'turbulence', lenslets: 9, noise: 20, seed: 77, dOverR0: 12, wind: 6, frame: 2 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0);
  // Outside turbulence each frame starts again from a fresh seed at frame 0.
  await page.selectOption('#mode', 'random');
  await page.click('#Button1');
  assert.match(await copiedLink(page), /^#lenslets=9&noise=20&seed=\d+$/);
  await context.close();
});

const MARKUP = '<img src=x onerror="window.injected=1"><b id=bold>x</b>';
const HOSTILE = [
  // [hash, frame drawn, keys named in the notice]
  [`#lenslets=${encodeURIComponent(MARKUP)}&noise=5&seed=9`,
    { lenslets: 3, noise: 5, seed: 9 }, ['lenslets']],
  [`#${encodeURIComponent(MARKUP)}=1&seed=9`, { lenslets: 3, noise: 70, seed: 9 }, ['<img src=x onerror="wind']],
  ['#wavefront=<script>window.injected=1</script>&seed=9', { lenslets: 3, noise: 70, seed: 9 }, ['wavefront']],
  ['#lenslets=99999999999999999999&noise=1e3&seed=4294967296&frame=100001',
    null, ['lenslets', 'noise', 'seed', 'frame']],
  ['#lenslets=-0&noise=0x10&seed=12&amplitude=61&d-over-r0=0&wind=41',
    { lenslets: 3, noise: 70, seed: 12 }, ['lenslets', 'noise', 'amplitude', 'd-over-r0', 'wind']],
  ['#lenslets=12&lenslets=5&noise=7&seed=3', { lenslets: 3, noise: 7, seed: 3 }, ['lenslets']],
  ['#lenslets=4&displacements=1,2,3&seed=3', { lenslets: 4, noise: 70, seed: 3 }, ['displacements']],
  ['#lenslets=3&displacements=1,241,0&seed=3', { lenslets: 3, noise: 70, seed: 3 }, ['displacements']],
  [`#seed=3&noise=${'9'.repeat(100000)}`, { lenslets: 3, noise: 70, seed: 3 }, ['noise']],
];

test('hostile links: defaults, a one-line notice, no markup, no script', async () => {
  // A plain link's page: its frame's chart has its tick labels, as every hostile
  // link's page has (each draws a frame of the random mode).
  const clean = await openPage(web.browser, web.site.url, { hash: '#seed=9' });
  const elements = await clean.page.evaluate(() => document.querySelectorAll('*').length);
  await clean.context.close();

  for (const [hash, frame, keys] of HOSTILE) {
    const { page, context, refused, errors } = await openPage(web.browser, web.site.url, { hash });
    const dialogs = [];
    page.on('dialog', (dialog) => dialogs.push(dialog.message()));
    const label = hash.slice(0, 60);
    assert.equal(await page.evaluate(() => document.querySelectorAll('*').length), elements, label);
    assert.equal(await page.evaluate(() => window.injected), undefined, label);
    const notice = await page.textContent('#notice');
    assert.ok(!notice.includes('\n'), label);
    assert.ok(notice.startsWith('Lien : ') && notice.endsWith('valeur par défaut utilisée.'), notice);
    for (const key of keys) {
      assert.ok(notice.includes(key), `${label}: ${notice}`);
    }
    if (frame) {
      const expected = nativePixels({ mode: 'random', ...frame });
      assert.equal(differingPixels(rgbOf(await canvasPixels(page)), expected), 0, label);
    }
    assert.deepEqual([refused, errors, dialogs], [[], [], []], label);
    await context.close();
  }
});
