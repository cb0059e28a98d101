// The closed loop in the page: "Lancer Image" steps it one frame at a time to the
// frame a link would open, the strip chart beside it is the module's, "Miroir à
// plat" and a changed setting start it again, its link round trip, the controls
// a mode without a wavefront disables, and the layout of the page with the chart.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, copiedLink, openPage, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { hashOf, nativeChart, nativePixels } from './native.mjs';
import { moduleRules } from './rules.mjs';

const web = sharedBrowserAndSite();
const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

const LOOPS = [
  { wavefront: 'turbulence', lenslets: 12, noise: 20, seed: 5, 'd-over-r0': 8, wind: 2, loop: 1,
    gain: '0.50', delay: 1 },
  { wavefront: 'defocus', lenslets: 9, noise: 70, seed: 3, amplitude: 40, loop: 1, gain: '0.35',
    delay: 2, exaggeration: 5 },
  { wavefront: 'coma', lenslets: 40, noise: 0, seed: 8, amplitude: -60, loop: 1, gain: '2.50',
    delay: 1 },
];
const STEPS = 6;

const chartSize = (page) => page.$eval('#chart', (c) => [c.width, c.height]);

// The page's picture and chart against the native ones for frame K of the loop.
async function assertLoopFrame(page, frame, label) {
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(frame)), 0,
    `${label}: picture`);
  assert.equal(differingPixels(rgbOf(await canvasPixels(page, 'chart')),
    nativeChart(frame)), 0, `${label}: chart`);
  assert.equal(await page.textContent('#chart-last'), String(frame.frame), label);
}

// Magenta: the mirror and its actuators, drawn only with the loop closed.
const mirrorPixels = (rgb) => {
  let count = 0;
  for (let i = 0; i < rgb.length; i += 3) {
    count += rgb[i] === 255 && rgb[i + 1] === 0 && rgb[i + 2] === 255 ? 1 : 0;
  }
  return count;
};

test('"Lancer Image" steps the loop frame by frame to the frame its link opens', async () => {
  for (const loop of LOOPS) {
    const { page, context, errors } = await openPage(web.browser, web.site.url,
      { hash: hashOf({ ...loop, frame: 0 }) });
    assert.ok(mirrorPixels(rgbOf(await canvasPixels(page))) > 0, `${loop.wavefront}: a mirror`);
    for (let k = 1; k <= STEPS; ++k) {
      await page.click('#Button1');
      await assertLoopFrame(page, { ...loop, frame: k }, `${loop.wavefront} frame ${k}`);
    }
    const stepped = await canvasPixels(page);
    const linked = await openPage(web.browser, web.site.url,
      { hash: hashOf({ ...loop, frame: STEPS }) });
    assert.ok((await canvasPixels(linked.page)).equals(stepped), `${loop.wavefront}: linked frame`);
    await linked.context.close();
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('"Miroir à plat" goes back to frame 0 and clears the chart; a new gain goes on',
  async () => {
    const loop = LOOPS[0];
    const { page, context } = await openPage(web.browser, web.site.url,
      { hash: hashOf({ ...loop, frame: 4 }) });
    await page.click('#Button1');
    await page.click('#flat-mirror');
    await assertLoopFrame(page, { ...loop, frame: 0 }, 'flat mirror');
    // A new screen: frame 0 again, of another seed.
    const flat = await canvasPixels(page);
    await page.click('#new-screen');
    assert.equal(await page.textContent('#chart-last'), '0');
    assert.ok(!(await canvasPixels(page)).equals(flat), 'another screen');
    await page.click('#flat-mirror');
    assert.ok(!(await canvasPixels(page)).equals(flat), 'the flat mirror keeps the new screen');
    // Back to the loop's own seed, by its link; emptied first to wait for its frame.
    await page.evaluate((hash) => {
      document.getElementById('description').textContent = '';
      location.hash = hash;
    }, hashOf({ ...loop, frame: 0 }));
    await page.waitForFunction(() => document.getElementById('description').textContent !== '');
    await page.click('#Button1');
    await page.click('#Button1');
    await assertLoopFrame(page, { ...loop, frame: 2 }, 'after the flat mirror');
    // A new gain or a new delay goes on from the frame shown: that frame stays, the
    // next one takes it, the chart keeps its frames, and the link holds the change.
    const changes = [
      ['#gain', 'ArrowRight', { gain: '0.50,3:0.55' }, 'Gain : 0,55'],
      ['#delay', 'End', { delay: '1,4:2' }, 'Retard : 2 images'],
    ];
    let settings = loop;
    let frame = 2;
    for (const [control, key, changed, label] of changes) {
      await page.focus(control);
      await page.keyboard.press(key);
      assert.equal(await page.textContent(`${control}-label`), label);
      await assertLoopFrame(page, { ...settings, frame }, `${label}: the frame shown stays`);
      settings = { ...settings, ...changed };
      await page.click('#Button1');
      frame += 1;
      await assertLoopFrame(page, { ...settings, frame }, label);
    }
    // The exaggeration redraws the same frame and leaves the chart as it is.
    await page.click('#Button1');
    await page.focus('#exaggeration');
    await page.keyboard.press('End');
    assert.equal(await page.textContent('#exaggeration-label'), 'Exagération : x10');
    await assertLoopFrame(page, { ...settings, exaggeration: 10, frame: frame + 1 },
      'exaggeration');
    await context.close();
  });

test('the chart\'s tick labels sit on its grid lines, from 0 at the bottom row', async () => {
  const { page, context } = await openPage(web.browser, web.site.url,
    { hash: hashOf({ ...LOOPS[0], frame: 3 }) });
  const [width, height] = await chartSize(page);
  const ticks = await page.$$eval('#chart-ticks span', (all) => all.map((span) => ({
    text: span.textContent, row: Number(span.style.getPropertyValue('--row')) })));
  assert.ok(ticks.length >= 3, JSON.stringify(ticks));
  assert.deepEqual(ticks[0], { text: '0', row: height - 1 });
  const chart = rgbOf(await canvasPixels(page, 'chart'));
  for (const { text, row } of ticks) {
    const left = chart.subarray(row * width * 3, row * width * 3 + 3);
    assert.notDeepEqual([...left], [0, 0, 0], `grid line of ${text} at row ${row}`);
  }
  const values = ticks.map(({ text }) => Number(text.replace(',', '.')));
  assert.deepEqual(values, [...values].sort((a, b) => a - b));
  assert.deepEqual(ticks.map(({ row }) => row), ticks.map(({ row }) => row).sort((a, b) => b - a));
  await context.close();
});

test('a mode without a wavefront disables the loop, the exaggeration and a new screen', async () => {
  const rules = await moduleRules();
  const { page, context } = await openPage(web.browser, web.site.url, { hash: '#seed=3' });
  const ids = ['loop', 'gain', 'delay', 'flat-mirror', 'new-screen', 'exaggeration'];
  const enabled = () => page.evaluate((all) => all.map((id) => !document.getElementById(id)
    .disabled), ids);
  for (const rule of rules.modes) {
    for (const closed of [false, true]) {
      await page.selectOption('#mode', rule.name);
      if (rule.wavefront) {
        await page.setChecked('#loop', closed);
      }
      const loopOn = rule.wavefront && closed;
      assert.deepEqual(await enabled(), [rule.wavefront, loopOn, loopOn, loopOn, rule.wavefront,
        rule.wavefront], `${rule.name} closed=${closed}`);
      assert.equal(await page.$eval('#exaggeration', (e) => Number(e.value)), rule.exaggeration);
      const residual = await page.textContent('#residual');
      assert.equal(residual === 'Résidu RMS : –', !loopOn, `${rule.name}: ${residual}`);
    }
  }
  await context.close();
});

test('the loop\'s settings go into the link and come back from it', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, { permissions: CLIPBOARD });
  await page.selectOption('#mode', 'turbulence');
  await page.check('#loop');
  await page.focus('#gain');
  for (const key of ['PageUp', 'ArrowRight']) {
    await page.keyboard.press(key);
  }
  await page.focus('#delay');
  await page.keyboard.press('ArrowRight');
  await page.focus('#exaggeration');
  await page.keyboard.press('ArrowRight');
  await page.click('#Button1');
  await page.click('#Button1');
  const hash = new URL(await copiedLink(page)).hash;
  assert.match(hash, /^#lenslets=3&noise=70&seed=\d+&wavefront=turbulence&d-over-r0=8&wind=4&exaggeration=4&loop=1&gain=0\.65&delay=2&frame=1$/);
  const shown = await canvasPixels(page);
  const again = await openPage(web.browser, web.site.url, { hash });
  assert.ok((await canvasPixels(again.page)).equals(shown));
  const controls = await again.page.evaluate(() => [document.getElementById('loop').checked,
    ...['gain-label', 'delay-label', 'exaggeration-label']
      .map((id) => document.getElementById(id).textContent)]);
  assert.deepEqual(controls, [true, 'Gain : 0,65', 'Retard : 2 images', 'Exagération : x4']);
  await again.page.selectOption('#language', 'en');
  assert.equal(await again.page.textContent('#gain-label'), 'Gain: 0.65');
  await again.context.close();
  await context.close();
});

// Whether anything scrolls, and where the chart is, once a loop has run a while.
async function layout(viewport, options = {}) {
  const context = await web.browser.newContext({ viewport, ...options });
  const page = await context.newPage();
  await page.goto(`${web.site.url}index.html${hashOf({ ...LOOPS[0], frame: 0 })}`);
  await page.waitForSelector('body[data-ready="true"]');
  for (let i = 0; i < 5; ++i) {
    await page.click('#Button1');
  }
  const found = await page.evaluate(() => {
    const root = document.documentElement;
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight,
      width: root.clientWidth, height: root.clientHeight, chart: box('chart'),
      legend: box('chart-legend'), picture: box('Image1') };
  });
  await context.close();
  return found;
}

test('at 1366 x 768 the picture, the controls and the chart show without scrolling', async () => {
  const found = await layout({ width: 1366, height: 768 });
  assert.ok(found.scrollHeight <= found.height, `page ${found.scrollHeight} px high`);
  assert.ok(found.scrollWidth <= found.width, `page ${found.scrollWidth} px wide`);
  for (const part of ['chart', 'legend', 'picture']) {
    const { bottom, right } = found[part];
    assert.ok(bottom <= found.height && right <= found.width, `${part} ${bottom} ${right}`);
  }
});

test('on a phone the page flows in one column and nothing scrolls sideways', async () => {
  const found = await layout({ width: 390, height: 844 },
    { deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  assert.ok(found.scrollWidth <= found.width, `page ${found.scrollWidth} px wide`);
  assert.ok(found.chart.top >= found.picture.bottom, 'the chart under the picture');
  assert.ok(found.chart.right <= found.width);
});

// A teacher lets a loop converge at g = 0.50, raises the gain past its edge and
// watches the same run ring and diverge: the chart keeps its frames, the signed tilt
// flips each frame, and the link copied at any moment opens the very picture and
// charts, the change of gain in it.
test('a new gain goes on from the frame shown, and the copied link keeps the change', async () => {
  const start = '#lenslets=16&noise=10&seed=2024&wavefront=tilt&amplitude=30&loop=1&gain=0.50'
    + '&delay=1&frame=30';
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: start, permissions: CLIPBOARD });
  await page.$eval('#gain', (gain) => {
    gain.value = 210;
    gain.dispatchEvent(new Event('input', { bubbles: true }));
  });
  assert.equal(await page.textContent('#gain-label'), 'Gain : 2,10');
  for (let i = 0; i < 30; ++i) {
    await page.click('#Button1');
  }
  assert.equal(await page.textContent('#chart-first'), '0', 'the chart kept frame 0');
  assert.equal(await page.textContent('#chart-last'), '60');
  const hash = new URL(await copiedLink(page)).hash;
  assert.equal(hash, start.replace('gain=0.50', 'gain=0.50,31:2.10').replace('frame=30', 'frame=60'));
  const pictures = async (shown) => Promise.all(['Image1', 'chart', 'tilt']
    .map((id) => canvasPixels(shown, id)));
  const again = await openPage(web.browser, web.site.url, { hash });
  const [copied, linked] = [await pictures(page), await pictures(again.page)];
  for (let i = 0; i < copied.length; ++i) {
    assert.ok(copied[i].equals(linked[i]), ['picture', 'chart', 'tilt chart'][i]);
  }
  assert.equal(differingPixels(rgbOf(copied[0]), nativePixels(hash)), 0);
  assert.equal(differingPixels(rgbOf(copied[1]), nativeChart(hash)), 0);
  assert.deepEqual(errors, []);
  await again.context.close();
  await context.close();
});
