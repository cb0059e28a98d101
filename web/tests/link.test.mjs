// Share by link: a link opens the page on exactly its frame, "Copier le lien"
// gives the link of the frame on screen, and a hostile link only ever yields
// defaults, a one-line notice, and no markup.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, copiedLink, followHash, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { nativePixels } from './native.mjs';

const web = sharedBrowserAndSite();

const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

// The hash of the link copied, which is the page's own link from then on.
async function copiedHash(page) {
  const copied = await copiedLink(page);
  assert.equal(copied, await page.evaluate(() => location.href));
  return new URL(copied).hash;
}

test('a link opens its frame at once, and copying gives the same link back', async () => {
  const hash = '#lenslets=12&noise=120&seed=2024';
  const { page, context } = await openPage(web.browser, web.site.url, { hash, permissions: CLIPBOARD });
  assert.deepEqual(await page.evaluate(() => ['TrackBar1', 'TrackBar2', 'Label1', 'Label2']
    .map((id) => document.getElementById(id)[id.startsWith('Label') ? 'textContent' : 'value'])),
  ['12', '120', 'Matrice 12 x 12', 'Bruit: 120']);
  const frame = { wavefront: 'random', lenslets: 12, noise: 120, seed: 2024 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0);
  assert.equal(await copiedHash(page), hash);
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
    // A wavefront's next frame follows the one shown: its number counts.
    }, /^#lenslets=64&noise=70&seed=\d+&wavefront=coma&amplitude=-60&frame=1$/],
    [async () => page.selectOption('#language', 'en'),
      /^#lenslets=64&noise=70&seed=\d+&wavefront=coma&amplitude=-60&frame=2&lang=en$/],
  ];
  for (const [setup, pattern] of cases) {
    await setup();
    await page.click('#Button1');
    const hash = await copiedHash(page);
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
  const hash = await copiedHash(page);
  assert.equal(hash, '#lenslets=9&noise=20&seed=77&wavefront=turbulence&d-over-r0=12&wind=6&frame=2');
  const frame = { wavefront: 'turbulence', lenslets: 9, noise: 20, seed: 77, 'd-over-r0': 12, wind: 6, frame: 2 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0);
  // Outside turbulence each frame starts again from a fresh seed at frame 0.
  await page.selectOption('#mode', 'random');
  await page.click('#Button1');
  assert.match(await copiedHash(page), /^#lenslets=9&noise=20&seed=\d+$/);
  await context.close();
});

test('a key the link\'s mode does not take: the notice names it, the frame is the mode\'s own', async () => {
  const cases = [
    // [hash, frame drawn, keys named]
    ['#wavefront=flat&amplitude=30&seed=3', { wavefront: 'flat', lenslets: 3, noise: 70, seed: 3 },
      ['amplitude']],
    ['#wavefront=turbulence&amplitude=30&seed=3',
      { wavefront: 'turbulence', lenslets: 3, noise: 70, seed: 3 }, ['amplitude']],
    ['#wavefront=tilt&d-over-r0=20&wind=9&seed=3', { wavefront: 'tilt', lenslets: 3, noise: 70, seed: 3 },
      ['d-over-r0', 'wind']],
  ];
  for (const [hash, frame, keys] of cases) {
    const { page, context } = await openPage(web.browser, web.site.url, { hash });
    assert.equal(await page.textContent('#notice'), `Lien : ${keys.join(', ')} `
      + `${keys.length > 1 ? 'ignorés' : 'ignoré'} (valeur mal formée, hors limites ou sans objet `
      + 'dans ce mode) ; valeur par défaut utilisée.', hash);
    assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0, hash);
    await context.close();
  }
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
      const expected = nativePixels({ wavefront: 'random', ...frame });
      assert.equal(differingPixels(rgbOf(await canvasPixels(page)), expected), 0, label);
    }
    assert.deepEqual([refused, errors, dialogs], [[], [], []], label);
    await context.close();
  }
});

// What the page shows after a link: the controls, whether a frame is on screen,
// its description and what can be saved.
const shownState = () => {
  const byId = (id) => document.getElementById(id);
  return {
    controls: ['TrackBar1', 'TrackBar2', 'mode', 'amplitude'].map((id) => byId(id).value),
    labels: ['Label1', 'Label2'].map((id) => byId(id).textContent),
    description: byId('description').textContent,
    saved: !byId('save').disabled,
    chartAxis: byId('chart-ticks').children.length > 0,
  };
};

test('after any hash change the controls, the picture and the description agree', async () => {
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=12&noise=120&seed=2024&wavefront=defocus&amplitude=25' });
  const white = Buffer.alloc(480 * 480 * 3, 255);
  const steps = [
    // [hash, frame drawn or null for none, controls, description]
    ['#lang=en', null, ['3', '70', 'random', '10'], 'No frame yet: press “Draw Frame”.'],
    ['#lenslets=5&seed=3&wavefront=tilt&lang=en', { wavefront: 'tilt', lenslets: 5, noise: 70, seed: 3 },
      ['5', '70', 'tilt', '10'], /^5 lenslets, tilt wavefront, /],
    ['#colour=red', null, ['3', '70', 'random', '10'], 'No frame yet: press “Draw Frame”.'],
    ['#lenslets=7&noise=999&seed=3&wavefront=coma&amplitude=-20',
      { wavefront: 'coma', lenslets: 7, noise: 70, seed: 3, amplitude: -20 },
      ['7', '70', 'coma', '-20'], /^7 lenslets, coma wavefront, /],
    ['', null, ['3', '70', 'random', '10'], 'No frame yet: press “Draw Frame”.'],
  ];
  for (const [hash, frame, controls, description] of steps) {
    await followHash(page, hash);
    const state = await page.evaluate(shownState);
    assert.deepEqual(state.controls, controls, hash);
    assert.deepEqual(state.labels, [`Matrix ${controls[0]} x ${controls[0]}`, `Noise: ${controls[1]}`]);
    assert.match(state.description, description instanceof RegExp ? description
      : new RegExp(`^${description}$`), hash);
    assert.deepEqual([state.saved, state.chartAxis], [frame !== null, frame !== null], hash);
    const expected = frame ? nativePixels(frame) : white;
    assert.equal(differingPixels(rgbOf(await canvasPixels(page)), expected), 0, hash);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('ignored keys: one line in the notice, cut short, hidden characters escaped', async () => {
  const keys = ['a%E2%80%AEb', 'x%0Ay', '%E2%81%A6k%E2%81%A9', encodeURIComponent('<b id=bold>b</b>'),
    'k'.repeat(40), 'e', 'f'];
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: `#seed=3&${keys.map((key) => `${key}=1`).join('&')}` });
  const notice = await page.textContent('#notice');
  assert.equal(notice, 'Lien : a\\u202eb, x\\u000ay, \\u2066k\\u2069, <b id=bold>b</b>, '
    + `${'k'.repeat(24)}…, … ignorés (valeur mal formée, hors limites ou sans objet dans ce mode) ; valeur par défaut utilisée.`);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('notice').children.length,
    document.getElementById('bold')]), [0, null]);
  await context.close();
});

test('"Lien copié" clears after a few seconds; the link shown instead of a copy stays, wrapped', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, {
    hash: '#lenslets=9&noise=20&seed=77&wavefront=turbulence&d-over-r0=12&wind=6&loop=1&gain=0.50&delay=2&frame=3',
    permissions: CLIPBOARD,
  });
  // The page's time stands still but for the steps below.
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.equal(await page.textContent('#notice'), 'Lien copié dans le presse-papiers.');
  await page.clock.runFor(3999);
  assert.equal(await page.textContent('#notice'), 'Lien copié dans le presse-papiers.');
  await page.clock.runFor(1);
  assert.equal(await page.textContent('#notice'), '');

  // As on a plain-http school server, where the browser gives no clipboard.
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('denied', 'NotAllowedError'));
  });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  await page.clock.runFor(60000);
  // The text's own extent, not its box's: a line too long overflows the box.
  const { text, lines, right, panel } = await page.evaluate(() => {
    const notice = document.getElementById('notice');
    const range = document.createRange();
    range.selectNodeContents(notice);
    const rects = [...range.getClientRects()];
    return { text: notice.textContent, lines: new Set(rects.map((r) => r.top)).size,
      right: Math.max(...rects.map((r) => r.right)),
      panel: document.querySelector('.panel').getBoundingClientRect().right };
  });
  assert.equal(text, `Copie impossible ; voici le lien : ${await page.evaluate(() => location.href)}`);
  assert.ok(right <= panel && lines > 1, JSON.stringify({ right, panel, lines }));
  await context.close();
});

// The modes kept run up to the link's N: all of them at the top, as the default,
// which the copied link leaves out; a cut below N is written.
test('the modes kept run up to the lenslets', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=16&noise=0&seed=1&wavefront=tilt&loop=1&reconstructor=measured',
      permissions: CLIPBOARD });
  const modes = async () => page.evaluate(() => {
    const slider = document.getElementById('modes');
    return { max: slider.max, value: slider.value,
      label: document.getElementById('modes-label').textContent };
  });
  assert.deepEqual(await modes(), { max: '16', value: '16', label: 'Modes gardés : 16' });
  const copied = async () => {
    await page.click('#copy');
    return page.evaluate(() => location.hash);
  };
  await page.click('#calibration summary');
  await page.locator('#modes').focus();
  await page.keyboard.press('ArrowLeft');
  assert.match(await copied(), /&modes=15(&|$)/);
  await page.locator('#modes').focus();
  await page.keyboard.press('ArrowRight');
  assert.doesNotMatch(await copied(), /modes=/);
  await followHash(page, '#lenslets=8&noise=0&seed=1&wavefront=tilt&loop=1&reconstructor=measured&modes=15');
  assert.deepEqual(await modes(), { max: '8', value: '8', label: 'Modes gardés : 8' });
  await context.close();
});
