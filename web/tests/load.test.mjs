// The page loads from the served folder and from the one file on disk with every
// foreign request refused, shows the window's start state, and draws on a click.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, oneFileUrl, openPage, sharedBrowserAndSite } from './browser.mjs';

const web = sharedBrowserAndSite();

const WHITE = 0xffffffff;
function whitePixels(rgba) {
  let count = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    count += rgba.readUInt32LE(i) === WHITE ? 1 : 0;
  }
  return count;
}

const startState = () => {
  const byId = (id) => document.getElementById(id);
  const slider = (id) => ['min', 'max', 'step', 'value'].map((k) => Number(byId(id)[k]));
  return {
    texts: ['Button1', 'Button2', 'Label1', 'Label2'].map((id) => byId(id).textContent),
    focus: document.activeElement.id,
    trackBar1: slider('TrackBar1'),
    trackBar2: slider('TrackBar2'),
    ticks: [...document.querySelectorAll('.ticks')].map((t) => t.children.length),
    canvas: [byId('Image1').width, byId('Image1').height],
    mode: byId('mode').value,
    disabled: ['amplitude', 'd-over-r0', 'wind', 'save', 'copy'].map((id) => byId(id).disabled),
    rms: byId('rms').textContent,
    notice: byId('notice').textContent,
    lang: document.documentElement.lang,
  };
};

for (const [where, pageUrl] of [['served folder', () => web.site.url], ['one file on disk', oneFileUrl]]) {
  test(`from the ${where}: start state, a click draws, nothing leaves the page`, async () => {
    const { page, context, refused, errors } = await openPage(web.browser, pageUrl());
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));

    assert.deepEqual(await page.evaluate(startState), {
      texts: ['Lancer Image', 'Lancer Animation', 'Matrice 3 x 3', 'Bruit: 70'],
      focus: 'Button1',
      trackBar1: [3, 64, 1, 3],
      trackBar2: [0, 150, 1, 70],
      ticks: [13, 16],  // 3, 8, .., 63 and 0, 10, .., 150
      canvas: [480, 480],
      mode: 'random',
      disabled: [true, true, true, true, true],
      rms: 'Erreur RMS : –',
      notice: '',
      lang: 'fr',
    });
    assert.equal(whitePixels(await canvasPixels(page)), 480 * 480);

    await page.click('#Button1');
    const drawn = await canvasPixels(page);
    assert.ok(whitePixels(drawn) < 480 * 480 / 2, 'the black field covers the picture');
    assert.match(await page.textContent('#description'), /^3 microlentilles, /);
    assert.equal(await page.textContent('#Label1'), 'Matrice 3 x 3');

    // The policy itself stops a foreign fetch before it reaches the network.
    const fetched = await page.evaluate(() => fetch('https://example.com/x').then(() => 'sent',
      () => 'blocked'));
    assert.equal(fetched, 'blocked');
    assert.deepEqual(refused, []);
    assert.deepEqual(requests, []);
    assert.ok(errors.every((e) => e.includes('Content Security Policy')), errors.join('\n'));
    await context.close();
  });
}

test('the one-file page needs only itself: inline script and wasm under hashed policy', async () => {
  const { page, context, refused } = await openPage(web.browser, oneFileUrl());
  const facts = await page.evaluate(() => ({
    policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    externalScripts: document.querySelectorAll('script[src], link[rel="stylesheet"]').length,
  }));
  assert.match(facts.policy, /script-src ('sha256-[A-Za-z0-9+/=]+' )+'wasm-unsafe-eval';/);
  assert.doesNotMatch(facts.policy, /'self'|unsafe-inline|connect-src/);
  assert.equal(facts.externalScripts, 0);
  assert.deepEqual(refused, []);
  await context.close();
});
