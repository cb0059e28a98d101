// The page, the exporter and the module agree on the rules: the page's controls
// are made from the module's table of settings (ranges, steps, names); in each mode
// the panel shows and enables exactly the settings that apply, and ombrix-frame
// takes exactly those; a link is read within exactly the table's ranges.

import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, copiedLink, followHash, openPage, sharedBrowserAndSite } from './browser.mjs';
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

const row = (key) => rules.settings.find((r) => r.key === key);

test('the controls are made from the module\'s table of settings', async () => {
  const { page, context, errors } = await openPage(web.browser, web.site.url);
  const controls = await page.$$eval('[data-setting], #TrackBar1, #TrackBar2', (all) => all.map(
    (c) => ({ key: c.dataset.setting ?? c.dataset.range, tag: c.tagName, type: c.type,
      min: Number(c.min), max: Number(c.max), step: Number(c.step), value: c.value,
      options: c.tagName === 'SELECT' ? [...c.options].map((o) => o.value) : null })));
  assert.ok(controls.length >= 20, `${controls.length} controls`);
  for (const control of controls) {
    const setting = row(control.key);
    assert.ok(setting, control.key);
    if (control.tag === 'SELECT') {
      assert.deepEqual(control.options, setting.names, control.key);
    } else if (setting.kind === 'ladder') {
      // The photon slider moves along the ladder, from its initial rung.
      assert.deepEqual([control.min, control.max, control.step, Number(control.value)],
        [0, rules.photonLadder.length - 1, 1, rules.photonLadder.indexOf(setting.initial)]);
    } else if (control.type === 'range') {
      // The modes kept run up to the run's N (3 lenslets at the start).
      assert.deepEqual([control.min, control.max, control.step],
        [setting.low, control.key === 'modes' ? 3 : setting.high, setting.step], control.key);
    }
  }
  const options = await page.$$eval('#mode option', (all) => all.map((o) => [o.value, o.textContent]));
  assert.deepEqual(options, rules.modes.map(({ name }) => [name, french.modes[name].label]));
  assert.equal(await page.textContent('#photons-label'), 'Photons par image : 10\u202f000');
  assert.equal(await page.textContent('#explanation'),
    french.modes[rules.modes[0].name].explanation);
  assert.deepEqual(errors, []);
  await context.close();
});

test('each mode: the panel shows what applies, the exporter takes the same', async (t) => {
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: '#lenslets=5&seed=31', permissions: ['clipboard-read', 'clipboard-write'] });
  await page.click('#calibration summary');
  const panel = await page.$$eval('.panel [data-setting]', (all) => all
    .map((c) => c.dataset.setting).filter((key) => !['wavefront', 'source', 'loop'].includes(key)));
  for (const [rule, source, loop] of rules.modes.flatMap((mode) => rules.noiseSources
    .flatMap((name) => [[mode, name, false], [mode, name, true]]))) {
    const label = `${rule.name} ${source}${loop ? ' loop' : ''}`;
    await page.selectOption('#mode', rule.name);
    // The source and the loop are chosen only where the mode has a wavefront.
    assert.equal(await page.isEnabled('#source'), rule.wavefront, label);
    assert.equal(await page.isEnabled('#loop'), rule.wavefront, label);
    if (rule.wavefront) {
      await page.selectOption('#source', source);
      await page.setChecked('#loop', loop);
      if (loop) {
        await page.selectOption('#reconstructor', 'measured');
      }
    }
    const usable = await page.evaluate((keys) => keys.map((key) => {
      const control = document.querySelector(`[data-setting="${key}"]`);
      return !control.disabled && control.checkVisibility();
    }), panel);
    assert.equal(await page.textContent('#explanation'), french.modes[rule.name].explanation,
      label);
    const detector = rule.wavefront && source === 'photons';
    assert.equal(await page.isEnabled('#TrackBar2'), !detector, label);
    if (!process.env.OMBRIX_FRAME) {
      t.diagnostic(`${label}: no OMBRIX_FRAME, the exporter is not checked`);
      continue;
    }
    // The command line says what the panel chose; each setting's option is then taken
    // exactly where the panel offers it.
    const context = ['--wavefront', rule.name, '--seed', 1, ...(rule.wavefront
      ? ['--noise-source', source, ...(loop ? ['--loop', '--reconstructor', 'measured'] : [])] : [])];
    const statuses = panel.map((key) => {
      const setting = row(key);
      const value = setting.names ? setting.names.at(-1)
        : setting.kind === 'hundredths' ? (setting.initial / 100).toFixed(2) : setting.initial;
      const at = context.indexOf(`--${setting.option}`);
      const others = at < 0 ? context : [...context.slice(0, at), ...context.slice(at + 2)];
      return exporterStatus([...others, `--${setting.option}`, value]);
    });
    assert.deepEqual(Object.fromEntries(panel.map((key, i) => [key, statuses[i]])), Object.fromEntries(panel.map((key, i) => [key, usable[i] ? 0 : 2])),
      `${label}: ${panel.map((key, i) => `${key} ${usable[i]}`).join(', ')}`);
    // The page's own link, given to the exporter as options, is the frame on screen.
    const hash = new URL(await copiedLink(page)).hash;
    assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(hash)), 0, hash);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// The notice after opening `hash` on the page already open, once the link is read.
async function noticeFor(page, hash) {
  await followHash(page, hash, 'notice');
  return page.textContent('#notice');
}

// Each setting with what it needs in a link to apply.
const DETECTOR = 'wavefront=flat&source=photons&';
const LOOP = 'wavefront=tilt&loop=1&';
const SCOPES = { lenslets: '', noise: '', seed: '', frame: '', amplitude: 'wavefront=tilt&',
  'd-over-r0': 'wavefront=turbulence&', wind: 'wavefront=turbulence&',
  period: 'wavefront=sinusoid&', phase: 'wavefront=sinusoid&', photons: DETECTOR,
  'read-noise': DETECTOR, spot: DETECTOR, window: DETECTOR, exaggeration: 'wavefront=tilt&',
  gain: LOOP, delay: LOOP, misregistration: 'wavefront=tilt&', push: 'wavefront=tilt&',
  modes: `${LOOP}reconstructor=measured&` };

test('a link is read within exactly the table\'s ranges', async () => {
  const { page, context, errors } = await openPage(web.browser, web.site.url);
  const spelled = (setting, value) => (setting.kind === 'hundredths'
    ? `${value < 0 ? '-' : ''}${(Math.abs(value) / 100).toFixed(2)}` : String(value));
  for (const [key, scope] of Object.entries(SCOPES)) {
    const setting = row(key);
    const { low, high, step } = setting;
    // Off the ladder, photons are refused within the range too.
    const off = setting.kind === 'ladder' ? [[low * 3, false]] : [];
    for (const [value, taken] of [[low, true], [high, true], [low - step, false],
      [high + step, false], ...off]) {
      const hash = key === 'seed' ? `#seed=${spelled(setting, value)}`
        : `#seed=1&${scope}${key}=${spelled(setting, value)}`;
      const notice = await noticeFor(page, hash);
      assert.equal(notice, taken ? '' : `Lien : ${key} ignoré (valeur mal formée, hors limites ou sans objet dans ce mode) ;`
        + ' valeur par défaut utilisée.', hash);
      const control = await page.$(`[data-setting="${key}"]`);
      if (control) {
        const shown = Number(await control.evaluate((c) => c.value));
        // The modes kept show at most N, all N (3 lenslets here).
        const expected = Math.min(taken ? value : setting.initial, key === 'modes' ? 3 : Infinity);
        assert.equal(setting.kind === 'ladder' ? rules.photonLadder[shown] : shown, expected, hash);
      }
    }
  }
  const { low, high } = row('displacements');
  for (const [list, taken] of [[`${low},${high},0`, true], [`${low - 1},0,0`, false],
    [`0,${high + 1},0`, false]]) {
    const notice = await noticeFor(page, `#lenslets=3&displacements=${list}`);
    assert.equal(notice === '', taken, `${list}: ${notice}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
