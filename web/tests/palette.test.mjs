// The page's palettes and colour key: the menu redraws the frame on screen in its
// colours (the desktop's pixels in that palette), the chart's field and legends
// follow it, the link carries it, and the key beside the picture shows each
// colour on the picture's field with its name in the page's language.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, copiedLink, openPage, sharedBrowserAndSite } from './browser.mjs';
import { decodePng, differingPixels, rgbOf } from './images.mjs';
import { nativePixels } from './native.mjs';
import { moduleRules, moduleTexts } from './rules.mjs';

const web = sharedBrowserAndSite();
const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

// The ringing loop of docs/lessons.md: a steep ray crosses the plane, the lens fill must
// still stay in its lens, in every palette.
const FRAME = { wavefront: 'tilt', lenslets: 16, noise: 10, seed: 2024, amplitude: 30, frame: 30,
  loop: 1, gain: '2.10', delay: 1 };
const HASH = '#lenslets=16&noise=10&seed=2024&wavefront=tilt&amplitude=30&loop=1&gain=2.10'
  + '&delay=1&frame=30';

const rgb = (css) => [1, 3, 5].map((i) => parseInt(css.slice(i, i + 2), 16));

test('the palette menu redraws the frame in its colours, and the link carries it', async () => {
  const rules = await moduleRules();
  const { page, context, errors } = await openPage(web.browser, web.site.url,
    { hash: HASH, permissions: CLIPBOARD });
  assert.deepEqual(await page.$$eval('#palette option', (all) => all.map((o) => o.textContent)),
    ['Classique', 'Projecteur', 'Daltoniens']);
  assert.equal(differingPixels(rgbOf(await canvasPixels(page)), nativePixels(FRAME)), 0);
  const description = await page.textContent('#description');
  for (const palette of rules.palettes.slice(1)) {
    await page.selectOption('#palette', palette.name);
    const shown = rgbOf(await canvasPixels(page));
    assert.equal(differingPixels(shown, nativePixels({ ...FRAME, palette: palette.name })), 0,
      palette.name);
    assert.equal(await page.textContent('#description'), description, 'the same frame');
    // The chart's top row is its field, but for the top tick's line at row 0.
    const chart = rgbOf(await canvasPixels(page, 'chart'));
    const width = await page.$eval('#chart', (canvas) => canvas.width);
    assert.deepEqual([...chart.subarray(width * 3 * 2, width * 3 * 2 + 3)], rgb(palette.field));
    assert.equal(new URL(await copiedLink(page)).hash,
      HASH.replace('&frame=', `&palette=${palette.name}&frame=`));
  }
  // The next frame keeps the palette: its lenses, no classic aqua.
  await page.click('#Button1');
  await page.waitForFunction(() => !document.getElementById('description').textContent
    .includes('image 30'));
  const next = rgbOf(await canvasPixels(page));
  const count = (colour) => {
    let n = 0;
    for (let i = 0; i < next.length; i += 3) {
      n += next[i] === colour[0] && next[i + 1] === colour[1] && next[i + 2] === colour[2];
    }
    return n;
  };
  const lenses = (palette) => rgb(palette.key.find((entry) => entry.name === 'lenslets').colour);
  assert.ok(count(lenses(rules.palettes.at(-1))) > 1000);
  assert.equal(count(lenses(rules.palettes[0])), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// Whether the screenshot of a swatch holds both colours exactly.
function holds(png, colours) {
  const found = colours.map(() => false);
  for (let i = 0; i < png.rgb.length; i += 3) {
    colours.forEach(([r, g, b], k) => {
      found[k] ||= png.rgb[i] === r && png.rgb[i + 1] === g && png.rgb[i + 2] === b;
    });
  }
  return found.every(Boolean);
}

test('the key beside the picture shows each colour on the field, named in the page\'s language',
  async () => {
    const rules = await moduleRules();
    const { fr } = await moduleTexts();
    const { page, context } = await openPage(web.browser, web.site.url,
      { hash: '#lenslets=9&seed=3&palette=colour-blind' });
    const names = () => page.$$eval('#colour-key li', (all) => all.map((li) => li.textContent));
    assert.equal(await page.$eval('#palette', (menu) => menu.value), 'colour-blind');
    assert.equal(await page.textContent('#colour-key-title'), 'Couleurs de l\'image :');
    assert.deepEqual(await names(), rules.palettes[0].key.map((entry) => fr.keys[entry.name]));
    for (const palette of rules.palettes) {
      await page.selectOption('#palette', palette.name);
      const items = await page.$$('#colour-key li');
      for (const [i, entry] of palette.key.entries()) {
        const box = await items[i].boundingBox();
        const png = decodePng(await page.screenshot({
          clip: { x: box.x, y: box.y + (box.height - 14) / 2, width: 22, height: 14 } }));
        assert.ok(holds(png, [rgb(entry.colour), rgb(palette.field)]),
          `${palette.name} ${entry.name}`);
      }
    }
    await page.selectOption('#language', 'es');
    assert.deepEqual((await names()).slice(0, 2), ['Microlentes', 'Mancha de referencia']);
    assert.equal(await page.$eval('#palette option[value="colour-blind"]', (o) => o.textContent),
      'Daltónicos');
    await page.selectOption('#language', 'en');
    assert.equal(await page.textContent('#colour-key-title'), 'Picture colours:');
    await context.close();
  });
