// The page, the exporter and the module agree on the rules: the page's controls
// take their ranges, modes and texts from the module; each mode enables exactly
// the settings its rule names, and ombrix-frame takes exactly those; a link is
// read within exactly the module's ranges.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { exporterStatus, nativePixels } from './native.mjs';
import { moduleRules } from './rules.mjs';

const web = sharedBrowserAndSite();
let rules;
before(async () => {
  rules = await moduleRules();
});

// The panel's settings, by their element's id (also their exporter option and
// link key), and the rule's flag that enables them.
const PANEL = [['amplitude', 'amplitude'], ['d-over-r0', 'turbulence'], ['wind', 'turbulence']];
const SLIDERS = { TrackBar1: 'lenslets', TrackBar2: 'noise', amplitude: 'amplitude',
  'd-over-r0': 'd-over-r0', wind: 'wind' };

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
  assert.deepEqual(options, rules.modes.map((mode) => [mode.name, mode.label]));
  assert.equal(await page.textContent('#explanation'), rules.modes[0].explanation);
  assert.deepEqual(errors, []);
  await context.close();
});

test('each mode: the panel enables what the rule names, the exporter takes the same', async (t) => {
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=5&seed=31', permissions: ['clipboard-read', 'clipboard-write'] });
  for (const rule of rules.modes) {
    await page.selectOption('#mode', rule.name);
    const enabled = await page.evaluate((ids) => ids.map((id) => !document.getElementById(id)
      .disabled), PANEL.map(([id]) => id));
    assert.deepEqual(enabled, PANEL.map(([, uses]) => rule[uses]), rule.name);
    assert.equal(await page.textContent('#explanation'), rule.explanation, rule.name);
    if (!process.env.OMBRIX_FRAME) {
      t.diagnostic(`${rule.name}: no OMBRIX_FRAME, the exporter is not checked`);
      continue;
    }
    const statuses = PANEL.map(([key]) => exporterStatus(['--wavefront', rule.name, '--seed', 1,
      `--${key}`, rules.ranges[key].initial]));
    assert.deepEqual(statuses, enabled.map((on) => (on ? 0 : 2)), rule.name);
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
    dOverR0: number('d-over-r0'), wind: number('wind'), frame: number('frame') };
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
  const keys = ['lenslets', 'noise', 'seed', 'amplitude', 'd-over-r0', 'wind', 'frame'];
  for (const key of keys) {
    const { low, high } = rules.ranges[key];
    const id = Object.keys(SLIDERS).find((slider) => SLIDERS[slider] === key);
    for (const [value, taken] of [[low, true], [high, true], [low - 1, false], [high + 1, false]]) {
      const hash = key === 'seed' ? `#seed=${value}` : `#seed=1&${key}=${value}`;
      const notice = await noticeFor(page, hash);
      assert.equal(notice, taken ? '' : `Lien : ${key} ignoré (valeur mal formée ou hors limites) ;`
        + ' valeur par défaut utilisée.', hash);
      if (id) {
        const shown = Number(await page.$eval(`#${id}`, (slider) => slider.value));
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
