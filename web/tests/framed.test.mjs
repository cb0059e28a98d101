// The served folder framed by a course page of another origin: the page works in
// its <iframe>, the link in the frame's address sets its frame, the course page's
// links aimed at the frame change it, and "Copier le lien" gives the framed page's
// own link.

import { createServer } from 'node:http';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, sharedBrowserAndSite } from './browser.mjs';
import { differingPixels, rgbOf } from './images.mjs';
import { nativePixels } from './native.mjs';

const web = sharedBrowserAndSite();

// The course's own server, on a port of its own: another origin than the site's.
// (Both on this machine: Chromium keeps a public site from framing a local one.)
async function serveCourse(body) {
  const server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/optique.html`,
    close: () => new Promise((done) => server.close(done)) };
}

const coursePage = (site) => `<!doctype html>
<html lang="fr"><meta charset="utf-8"><title>Cours d'optique adaptative</title>
<p><a id="tilt" href="${site}index.html#lenslets=5&amp;seed=3&amp;wavefront=tilt&amp;lang=es"
  target="ombrix">Un basculement</a></p>
<iframe name="ombrix" title="Ombrix" width="1000" height="800"
  src="${site}index.html#lenslets=12&amp;noise=120&amp;seed=2024&amp;wavefront=defocus&amp;amplitude=25"></iframe>
</html>`;

// The framed page once it has read its link.
async function framed(page, description) {
  const frame = page.frame({ name: 'ombrix' });
  await frame.waitForSelector('body[data-ready="true"]');
  await frame.waitForFunction((start) => document.getElementById('description').textContent
    .startsWith(start), description);
  return frame;
}

const controls = (frame) => frame.evaluate(() => ['TrackBar1', 'TrackBar2', 'mode', 'amplitude',
  'Label1'].map((id) => document.getElementById(id)[id === 'Label1' ? 'textContent' : 'value']));

test('framed on a course page: its link, the course\'s links and its own link', async () => {
  const course = await serveCourse(coursePage(web.site.url));
  const context = await web.browser.newContext();
  const errors = [];
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(course.url);

  let frame = await framed(page, '12 microlentilles, ');
  assert.deepEqual(await controls(frame), ['12', '120', 'defocus', '25', 'Matrice 12 x 12']);
  const defocus = { wavefront: 'defocus', lenslets: 12, noise: 120, seed: 2024, amplitude: 25 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(frame)), nativePixels(defocus)), 0);

  await page.click('#tilt');
  frame = await framed(page, '5 microlentes, ');
  assert.deepEqual(await controls(frame), ['5', '70', 'tilt', '10', 'Matriz 5 x 5']);
  const tilt = { wavefront: 'tilt', lenslets: 5, noise: 70, seed: 3 };
  assert.equal(differingPixels(rgbOf(await canvasPixels(frame)), nativePixels(tilt)), 0);

  // The course page grants no clipboard to the frame: the link is shown instead.
  await frame.click('#copy');
  await frame.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.equal(await frame.textContent('#notice'), 'No se pudo copiar; este es el enlace: '
    + `${web.site.url}index.html#lenslets=5&noise=70&seed=3&wavefront=tilt&amplitude=10&lang=es`);
  assert.equal(page.url(), course.url);
  assert.deepEqual(errors, []);
  await context.close();
  await course.close();
});

test('a frame the course page allows the clipboard copies its link', async () => {
  const course = await serveCourse(coursePage(web.site.url)
    .replace('<iframe ', '<iframe allow="clipboard-write" '));
  const context = await web.browser.newContext();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'],
    { origin: new URL(web.site.url).origin });
  const page = await context.newPage();
  await page.goto(course.url);
  const frame = await framed(page, '12 microlentilles, ');
  await frame.click('#copy');
  await frame.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.equal(await frame.textContent('#notice'), 'Lien copié dans le presse-papiers.');
  await context.close();
  await course.close();
});

test('framed, the page leaves the keyboard\'s focus in the course page\'s text field', async () => {
  const course = await serveCourse(coursePage(web.site.url)
    .replace('<iframe ', '<p><input id="notes" aria-label="Notes" autofocus></p>\n<iframe '));
  const context = await web.browser.newContext();
  const page = await context.newPage();
  await page.goto(course.url);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'notes');
  const frame = await framed(page, '12 microlentilles, ');
  await page.keyboard.type('r0');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id,
    document.getElementById('notes').value]), ['notes', 'r0']);
  assert.equal(await frame.evaluate(() => document.hasFocus()), false);
  // A click in the frame is the reader's own move: the focus follows it there.
  await frame.click('#Button2');
  await frame.click('#Button2');
  assert.equal(await frame.evaluate(() => document.activeElement.id), 'Button2');
  await context.close();
  await course.close();
});
