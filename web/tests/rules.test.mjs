// The page, the exporter and the module agree on the rules: the page's controls
// take their ranges, modes and texts from the module; each mode enables exactly
// the settings its rule names, and ombrix-frame takes exactly those; a link is
// read within exactly the module's ranges.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { exporterStatus, nativePixels } from './native.mjs';
import { moduleRules, moduleTexts } from './rules.mjs';

const web = sharedBrowserAndSite();
let rules;
let french;  // the core's texts in French
before(async () => {
  rules = await moduleRules();
  french = (await moduleTexts()).fr;
});

// The panel's settings, by their element's id (also their exporter option and
// link key), and the rule's flag that enables them.
const PANEL = [['amplitude', 'amplitude'], ['d-over-r0', 'turbulence'], ['wind', 'turbulence'],
  ['period', 'period']];
// The detector's sliders, by id, and their exporter option.
const DETECTOR = [['photons', 'photons'], ['read-noise', 'read-noise'], ['spot', 'spot-factor']];
const SLIDERS = { TrackBar1: 'lenslets', TrackBar2: 'noise', amplitude: 'amplitude',
  'd-over-r0': 'd-over-r0', wind: 'wind', period: 'period', 'read-noise': 'read-noise',
  spot: 'spot' };

test('the controls start with the module\'s ranges, modes and French texts', async () => {
  const { page, context, errors } = await openPage(web.browser, web.site.url);
  const sliders = await page.evaluate((ids) => ids.map((id) => {
    const slider = document.getElementById(id);
    return { low: Number(slider.min), high: Number(slider.max), initial: Number(slider.value) };
  }), Object.keys(SLIDERS));
  assert.deepEqual(sliders, Object.values(SLIDERS).map((key) => {
    const { low, high, initial } = rules.ranges[key];
    return { low, high, initial };
  }));
  const options = await page.$$eval('#mode option', (all) => all.map((o) => [o.value, o.textContent]));
  assert.deepEqual(options, rules.modes.map(({ name }) => [name, french.modes[name].label]));
  // The photon slider moves along the ladder, from its initial rung.
  const photons = await page.$eval('#photons', (slider) => [slider.min, slider.max, slider.value]
    .map(Number));
  const ladder = rules.photonLadder;
  assert.deepEqual(photons, [0, ladder.length - 1, ladder.indexOf(rules.ranges.photons.initial)]);
  assert.equal(await page.textContent('#photons-label'), 'Photons par image : 10\u202f000');
  const sources = await page.$$eval('#source option', (all) => all.map((o) => o.value));
  assert.deepEqual(sources, rules.noiseSources);
  assert.equal(await page.textContent('#explanation'),
    french.modes[rules.modes[0].name].explanation);
  assert.deepEqual(errors, []);
  await context.close();
});

test('each mode: the panel enables what the rule names, the exporter takes the same', async (t) => {
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=5&seed=31', permissions: ['clipboard-read', 'clipboard-write'] });
  const shown = (id) => page.evaluate((slider) => !document.getElementById(slider)
    .closest('[hidden]'), id);
  for (const [rule, source] of rules.modes.flatMap((mode) => rules.noiseSources
    .map((name) => [mode, name]))) {
    const label = `${rule.name} ${source}`;
    await page.selectOption('#mode', rule.name);
    // The source is chosen only where the mode has a wavefront.
    assert.equal(await page.isEnabled('#source'), rule.wavefront, label);
    await page.selectOption('#source', source, { force: true });
    const enabled = await page.evaluate((ids) => ids.map((id) => !document.getElementById(id)
      .disabled), PANEL.map(([id]) => id));
    assert.deepEqual(enabled, PANEL.map(([, uses]) => rule[uses]), label);
    assert.equal(await page.textContent('#explanation'), french.modes[rule.name].explanation,
      label);
    // The detector's settings show, and the noise gives way, with the photons in a
    // mode with a wavefront.
    const detector = rule.wavefront && source === 'photons';
    const showing = [];
    for (const [id] of DETECTOR) {
      showing.push(await shown(id));
    }
    assert.deepEqual(showing, DETECTOR.map(() => detector), label);
    assert.equal(await page.isEnabled('#TrackBar2'), !detector, label);
    if (!process.env.OMBRIX_FRAME) {
      t.diagnostic(`${label}: no OMBRIX_FRAME, the exporter is not checked`);
      continue;
    }
    const statuses = PANEL.map(([key]) => exporterStatus(['--wavefront', rule.name, '--seed', 1,
      `--${key}`, rules.ranges[key].initial]));
    assert.deepEqual(statuses, enabled.map((on) => (on ? 0 : 2)), label);
    const chosen = ['--noise-source', source];
    const detectorStatuses = DETECTOR.map(([key, option]) => exporterStatus(['--wavefront',
      rule.name, '--seed', 1, ...chosen, `--${option}`, rules.ranges[key].initial]));
    assert.deepEqual(detectorStatuses, DETECTOR.map(() => (detector ? 0 : 2)), label);
    // The page's own link, given to the exporter as options, is the frame on screen.
    const hash = await copiedHash(page);
    const expected = nativePixels(frameOf(hash));
    assert.equal(differingPixels(rgbOf(await canvasPixels(page)), expected), 0, hash);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

async function copiedHash(page) {
  await page.$eval('#notice', (notice) => { notice.textContent = ''; });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  return new URL(await page.evaluate(() => navigator.clipboard.readText())).hash;
}

// A link's frame in the terms of nativePixels.
function frameOf(hash) {
  const link = new URLSearchParams(hash.slice(1));
  const number = (key) => (link.has(key) ? Number(link.get(key)) : undefined);
  return { mode: link.get('wavefront') ?? rules.modes[0].name, lenslets: number('lenslets'),
    noise: number('noise'), seed: number('seed'), amplitude: number('amplitude'),
    dOverR0: number('d-over-r0'), wind: number('wind'), period: number('period'),
    frame: number('frame'), source: link.get('source') ?? undefined, photons: number('photons'),
    readNoise: number('read-noise'), spotWidth: number('spot') };
}

// The notice after opening `hash` on the page already open, once the link is read.
async function noticeFor(page, hash) {
  await page.evaluate((next) => {
    document.getElementById('notice').textContent = 'waiting';
    location.hash = next;
  }, hash);
  await page.waitForFunction(() => document.getElementById('notice').textContent !== 'waiting');
  return page.textContent('#notice');
}

test('a link is read within exactly the module\'s ranges', async () => {
  const { page, context, errors } = await openPage(web.browser, web.site.url);
  // Each key with what it needs to apply.
  const detector = 'wavefront=flat&source=photons&';
  const keys = [['lenslets'], ['noise'], ['seed'], ['amplitude', 'wavefront=tilt&'],
    ['d-over-r0', 'wavefront=turbulence&'], ['wind', 'wavefront=turbulence&'], ['frame'], ['period', 'wavefront=sinusoid&'], ['photons', detector], ['read-noise', detector],
    ['spot', detector]];
  // The photon slider stands at a rung of the ladder.
  const valueOf = (key, value) => (key === 'photons' ? rules.photonLadder[value] : value);
  for (const [key, context = ''] of keys) {
    const { low, high } = rules.ranges[key];
    const id = key === 'photons' ? key : Object.keys(SLIDERS).find((s) => SLIDERS[s] === key);
    // Off the ladder, photons are refused within the range too.
    const off = key === 'photons' ? [[low * 3, false]] : [];
    for (const [value, taken] of [[low, true], [high, true], [low - 1, false], [high + 1, false],
      ...off]) {
      const hash = key === 'seed' ? `#seed=${value}` : `#seed=1&${context}${key}=${value}`;
      const notice = await noticeFor(page, hash);
      assert.equal(notice, taken ? '' : `Lien : ${key} ignoré (valeur mal formée, hors limites ou sans objet dans ce mode) ;`
        + ' valeur par défaut utilisée.', hash);
      if (id) {
        const shown = valueOf(key, Number(await page.$eval(`#${id}`, (slider) => slider.value)));
        assert.equal(shown, taken ? value : rules.ranges[key].initial, hash);
      }
    }
  }
  const { low, high } = rules.ranges.displacements;
  for (const [list, taken] of [[`${low},${high},0`, true], [`${low - 1},0,0`, false],
    [`0,${high + 1},0`, false]]) {
    const notice = await noticeFor(page, `#lenslets=3&displacements=${list}`);
    assert.equal(notice === '', taken, `${list}: ${notice}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
