// The page on the screens a class uses: a projector, a zoomed browser, phones
// both ways up, narrow windows, a contrast theme; a finger that scrolls past a
// slider; the keyboard's focus ring.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowserAndSite } from './browser.mjs';
import { decodePng } from './images.mjs';

const web = sharedBrowserAndSite();
const LOOP = '#lenslets=20&noise=5&seed=2024&wavefront=turbulence&d-over-r0=8&wind=1&loop=1';

async function open(hash, options = {}) {
  const context = await web.browser.newContext(options);
  const page = await context.newPage();
  await page.goto(`${web.site.url}index.html${hash}`);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, context };
}

// The picture, its buttons and the room the page gives it: the window section's
// width, and the viewport's height less the page's padding and the rest of the
// section (buttons, sliders and description under the picture).
const geometry = () => {
  const box = (element) => element.getBoundingClientRect().toJSON();
  const root = document.documentElement;
  const picture = document.getElementById('Image1');
  const section = picture.parentElement;
  const page = getComputedStyle(section.parentElement);
  const padding = parseFloat(page.paddingTop) + parseFloat(page.paddingBottom);
  const rest = section.getBoundingClientRect().height - picture.getBoundingClientRect().height;
  return {
    viewport: { width: root.clientWidth, height: root.clientHeight },
    scrollWidth: root.scrollWidth,
    scrollHeight: root.scrollHeight,
    density: window.devicePixelRatio,
    picture: box(picture),
    rendering: getComputedStyle(picture).imageRendering,
    buttons: [box(document.getElementById('Button1')), box(document.getElementById('Button2'))],
    room: Math.min(section.clientWidth, root.clientHeight - padding - rest),
  };
};

const inside = (box, viewport) => box.left >= 0 && box.top >= 0
  && box.right <= viewport.width + 0.01 && box.bottom <= viewport.height + 0.01;

test('on a 1920 x 1080 projector the picture fills its room and the page the screen', async () => {
  const { page, context } = await open(LOOP, { viewport: { width: 1920, height: 1080 } });
  const found = await page.evaluate(geometry);
  const side = found.picture.width;
  assert.equal(found.picture.height, side);
  // Larger by an eighth it would not fit: no room is left to the picture.
  assert.ok(side <= found.room && side * 8 / 7 > found.room, `${side} px in ${found.room}`);
  assert.ok(side > 1.5 * 480, `${side} px`);
  assert.equal(found.rendering, 'pixelated');
  assert.ok(found.scrollWidth <= 1920 && found.scrollHeight <= 1080,
    `page ${found.scrollWidth} x ${found.scrollHeight}`);
  for (const box of [found.picture, ...found.buttons]) {
    assert.ok(inside(box, found.viewport), JSON.stringify(box));
  }
  await context.close();
});

// The picture's box against every other section's: they must not meet.
const overlaps = () => {
  const picture = document.getElementById('Image1').getBoundingClientRect();
  return [...document.querySelectorAll('.panel, .side')].filter((other) => {
    const box = other.getBoundingClientRect();
    return box.left < picture.right && picture.left < box.right && box.top < picture.bottom
      && picture.top < box.bottom;
  }).map((other) => other.className);
};

const SCREENS = [[1920, 1080], [1920, 1200], [1680, 1050], [1600, 1200], [1366, 768], [1280, 720]];

test('on every screen, with or without a link, the picture fills its room and lies over nothing', async (t) => {
  for (const [width, height] of SCREENS) {
    for (const hash of ['', LOOP]) {
      await t.test(`${width} x ${height}${hash ? ' with a link' : ''}`, async () => {
        const { page, context } = await open(hash, { viewport: { width, height } });
        for (const when of ['opened', 'after "Lancer Image"']) {
          const found = await page.evaluate(geometry);
          const side = found.picture.width;
          assert.ok(side <= found.room + 0.01 && side * 8 / 7 > found.room,
            `${when}: ${side} px in ${found.room}`);
          assert.deepEqual(await page.evaluate(overlaps), [], `${when}: ${side} px`);
          assert.ok(found.scrollWidth <= width, `${when}: page ${found.scrollWidth} px wide`);
          // From a laptop's screen up, the whole page without scrolling.
          assert.ok(width < 1366 || found.scrollHeight <= height,
            `${when}: page ${found.scrollHeight} px high`);
          await page.click('#Button1');
        }
        await context.close();
      });
    }
  }
});

test('a display scale or zoom of 150 % makes the picture larger, never smaller', async () => {
  const sides = [];
  for (const deviceScaleFactor of [1, 1.5]) {
    const { page, context } = await open('#seed=1', { viewport: { width: 1280, height: 720 },
      deviceScaleFactor });
    const found = await page.evaluate(geometry);
    assert.ok(found.picture.width <= found.room && found.picture.width * 8 / 7 > found.room,
      `${found.picture.width} px in ${found.room} at ${deviceScaleFactor}`);
    // Whole device pixels: no raster pixel is blended across two of them.
    const devicePixels = found.picture.width * deviceScaleFactor;
    assert.ok(Math.abs(devicePixels - Math.round(devicePixels)) < 0.01, `${devicePixels}`);
    sides.push(found.picture.width);
    await context.close();
  }
  assert.ok(sides[1] >= sides[0] && sides[0] >= 480, sides.join(' then '));
});

const PHONES = [
  ['phone upright', { width: 390, height: 844 }, 3, true],
  ['phone on its side', { width: 844, height: 390 }, 3, true],
  ['narrow window', { width: 360, height: 640 }, 1, false],
  ['narrower window', { width: 320, height: 568 }, 1, false],
];

for (const [what, viewport, deviceScaleFactor, mobile] of PHONES) {
  test(`${what} (${viewport.width} x ${viewport.height} at ${deviceScaleFactor}): the picture and its two buttons show, nothing scrolls sideways`, async () => {
    const { page, context } = await open(LOOP, { viewport, deviceScaleFactor, isMobile: mobile,
      hasTouch: mobile });
    const found = await page.evaluate(geometry);
    assert.ok(found.scrollWidth <= found.viewport.width, `page ${found.scrollWidth} px wide`);
    for (const box of [found.picture, ...found.buttons]) {
      assert.ok(inside(box, found.viewport), JSON.stringify(box));
    }
    const short = Math.min(viewport.width, viewport.height);
    assert.ok(found.picture.width >= 0.75 * short, `${found.picture.width} px`);
    await context.close();
  });
}

const PHOTONS = '#lenslets=16&seed=5&wavefront=turbulence&source=photons&loop=1';
const TOUCH_SCREENS = [
  ['phone', { width: 320, height: 568 }, 2],
  ['phone upright', { width: 390, height: 844 }, 3],
  ['tablet', { width: 768, height: 1024 }, 2],
  ['tablet on its side', { width: 1024, height: 768 }, 2],
];

// Every control a finger can meet, by the box it answers in: a slider's is its
// track (slider.js), a check box's its label.
const touchTargets = () => [...document.querySelectorAll('button, select, summary, .track, label.check')]
  .filter((element) => element.checkVisibility())
  .map((element) => {
    const { width, height } = element.getBoundingClientRect();
    return { name: element.id || element.querySelector('[id]')?.id || element.textContent,
      width, height };
  });

for (const [what, viewport, deviceScaleFactor] of TOUCH_SCREENS) {
  test(`a ${what} (${viewport.width} x ${viewport.height}) with photons: the detector plot whole, nothing sideways, every target 44 px`, async () => {
    const { page, context } = await open(PHOTONS, { viewport, deviceScaleFactor, isMobile: true,
      hasTouch: true });
    const found = await page.evaluate(geometry);
    assert.ok(found.scrollWidth <= viewport.width, `page ${found.scrollWidth} px wide`);
    const plot = await page.$eval('#plot', (canvas) => canvas.getBoundingClientRect().toJSON());
    assert.ok(plot.width > 0 && plot.left >= 0 && plot.right <= viewport.width, JSON.stringify(plot));
    const targets = await page.evaluate(touchTargets);
    assert.ok(targets.length >= 25, `${targets.length} targets`);
    const small = targets.filter(({ width, height }) => width < 44 || height < 44);
    assert.deepEqual(small, []);
    await context.close();
  });
}

// RGB of a page screenshot at one CSS pixel per pixel.
async function screenshot(page) {
  const { width, rgb } = decodePng(await page.screenshot({ scale: 'css' }));
  return (x, y) => {
    const i = (Math.round(y) * width + Math.round(x)) * 3;
    return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
  };
}

// How many pixels of a row, from x0 to x1, are not the background's colour.
function marked(pixel, y, x0, x1, background) {
  let count = 0;
  for (let x = Math.ceil(x0); x < x1; ++x) {
    count += pixel(x, y) === background ? 0 : 1;
  }
  return count;
}

test('in forced colours every slider, its ticks and the pressed animation button still show', async () => {
  const { page, context } = await open(LOOP, { viewport: { width: 1366, height: 900 } });
  await page.emulateMedia({ forcedColors: 'active' });
  const sliders = await page.$$eval('input[type="range"]', (all) => all.map((slider) => ({
    id: slider.id, disabled: slider.disabled, box: slider.getBoundingClientRect().toJSON(),
    ticks: [...(slider.nextElementSibling?.children ?? [])]
      .map((tick) => tick.getBoundingClientRect().toJSON()),
  })));
  assert.ok(sliders.some((s) => s.disabled), 'a disabled slider among them');
  const pixel = await screenshot(page);
  const background = pixel(1, 1);
  for (const { id, box, ticks } of sliders) {
    // The track runs the input's whole width through its middle.
    const track = marked(pixel, box.y + box.height / 2, box.left + 10, box.right - 10, background);
    assert.ok(track >= 0.9 * (box.width - 20), `${id}: ${track} of ${box.width - 20} px of track`);
    for (const tick of ticks) {
      assert.notEqual(pixel(tick.left, tick.top + tick.height / 2), background, `${id} tick`);
    }
  }

  const button = await page.$eval('#Button2', (b) => b.getBoundingClientRect().toJSON());
  const look = async () => {
    const shot = await screenshot(page);
    return marked(shot, button.y + button.height / 2, button.left + 4, button.left + 40,
      background);
  };
  const released = await look();
  await page.click('#Button2');
  await page.mouse.move(1, 1);
  assert.equal(await page.getAttribute('#Button2', 'aria-pressed'), 'true');
  const pressed = await look();
  await page.click('#Button2');
  assert.ok(pressed >= 30 && released <= 6, `pressed ${pressed}, released ${released} px marked`);
  await context.close();
});

// One finger, through the browser's own touch input: down at `from`, moved in
// steps to `to`, lifted.
async function swipe(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', from.map((start, k) => start + ((to[k] - start) * i) / steps));
  }
  await touch('touchEnd', to);
  await cdp.detach();
}

test('a finger: a vertical swipe from a slider scrolls the page and leaves it; a sideways drag or a tap moves it', async () => {
  const { page, context } = await open('#lenslets=10&noise=70&seed=1',
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const slider = async (id) => page.$eval(`#${id}`, (s) => ({ value: Number(s.value),
    box: s.getBoundingClientRect().toJSON(), scroll: window.scrollY }));
  const start = await slider('TrackBar2');
  const { box } = start;
  const middle = box.y + box.height / 2;
  // Upwards from a point far from the thumb, where a touch of the input itself
  // would have jumped it.
  await swipe(page, [box.right - 20, middle], [box.right - 30, middle - 300]);
  // The page glides on after the finger is lifted, and a touch while it glides
  // only stops it: wait until it rests.
  const rest = () => page.waitForFunction(() => new Promise((done) => {
    const y = window.scrollY;
    setTimeout(() => done(window.scrollY === y), 250);
  }));
  await rest();
  const swiped = await slider('TrackBar2');
  assert.equal(swiped.value, 70);
  assert.ok(swiped.scroll > 100, `scrolled by ${swiped.scroll} px`);

  await page.$eval('#TrackBar2', (s) => s.scrollIntoView({ block: 'center' }));
  await rest();
  const dragged = (await slider('TrackBar2')).box;
  const y = dragged.y + dragged.height / 2;
  const thumb = dragged.left + 12 + (dragged.width - 24) * (70 / 150);
  await swipe(page, [thumb, y], [thumb + 60, y + 5]);
  const afterDrag = (await slider('TrackBar2')).value;
  assert.ok(afterDrag > 95, `dragged to ${afterDrag}`);
  assert.equal(await page.textContent('#Label2'), `Bruit: ${afterDrag}`);

  await swipe(page, [dragged.left + 2, y], [dragged.left + 2, y], 1);
  assert.equal((await slider('TrackBar2')).value, 0, 'a tap at the left end');
  await context.close();
});

test('a mouse moves a slider by pressing and dragging', async () => {
  const { page, context } = await open('#seed=1', { viewport: { width: 1366, height: 768 } });
  const box = await page.$eval('#TrackBar1', (s) => s.getBoundingClientRect().toJSON());
  const y = box.y + box.height / 2;
  await page.mouse.move(box.right - 2, y);
  await page.mouse.down();
  assert.equal(await page.$eval('#TrackBar1', (s) => s.value), '64');
  await page.mouse.move(box.left + 2, y, { steps: 5 });
  await page.mouse.up();
  assert.equal(await page.$eval('#TrackBar1', (s) => s.value), '3');
  assert.equal(await page.textContent('#Label1'), 'Matrice 3 x 3');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'TrackBar1');
  await context.close();
});

test('the focus ring of "Lancer Image" shows whole, over its neighbour', async () => {
  const { page, context } = await open('#seed=1', { viewport: { width: 1366, height: 768 } });
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
  const [one, two] = await page.$$eval('.buttons button',
    (all) => all.map((b) => b.getBoundingClientRect().toJSON()));
  assert.ok(two.left - one.right < 3, 'the buttons touch, as in the window');
  const pixel = await screenshot(page);
  // The ring's right side, 2 px out and 2 px wide: over Button2's left edge.
  const ring = 0x0057b8;
  let drawn = 0;
  for (let y = Math.ceil(one.top) + 4; y < one.bottom - 4; ++y) {
    drawn += pixel(one.right + 2.5, y) === ring ? 1 : 0;
  }
  assert.ok(drawn >= one.height - 10, `${drawn} px of the ring's right side`);
  await context.close();
});

test('the full-screen button puts the whole page on the screen and back', async () => {
  const { page, context } = await open('#seed=1');
  assert.equal(await page.isVisible('#full-screen'), true);
  // The button hears of the change in the browser's fullscreenchange event, which
  // comes after document.fullscreenElement has changed.
  const pressed = (value) => page.waitForFunction((v) => document.getElementById('full-screen')
    .getAttribute('aria-pressed') === v, value);
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await pressed('true');
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await pressed('false');
  await context.close();
});
