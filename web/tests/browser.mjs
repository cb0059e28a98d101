// Debian's Chromium driven by playwright-core, with the page loaded either from a
// local static server or as the one file on disk, and every request that is not
// the page's own refused and recorded.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { frameDigest } from './images.mjs';
import { webBuild } from './rules.mjs';

export { webBuild };
export const CHROMIUM = '/usr/bin/chromium';
export const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync'];

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
};

// Playwright gives every launch a fresh temporary profile (user-data-dir).
export function launch() {
  return chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_FLAGS });
}

// One browser and one served site for all the tests of a file, opened before them
// and closed after: `const web = sharedBrowserAndSite();`, then web.browser and
// web.site inside the tests.
export function sharedBrowserAndSite() {
  const web = {};
  before(async () => {
    web.browser = await launch();
    web.site = await serveSite();
  });
  after(async () => {
    await web.browser?.close();
    await web.site?.close();
  });
  return web;
}

// Serves build-web/site on 127.0.0.1 at a free port; resolves to {url, close}.
export async function serveSite() {
  const site = join(webBuild, 'site');
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const file = join(site, path === '/' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

export const oneFileUrl = () => pathToFileURL(join(webBuild, 'ombrix.html')).href;

// A page where only `ownPrefix` may be fetched; `refused` lists what else was tried,
// `errors` the console's errors and `pageErrors` the exceptions the page threw.
// `prepare(context)` may add routes of its own, which take precedence.
export async function openPage(browser, ownPrefix,
  { hash = '', permissions = [], prepare = async () => {} } = {}) {
  const context = await browser.newContext({ acceptDownloads: true });
  if (permissions.length && ownPrefix.startsWith('http')) {
    await context.grantPermissions(permissions, { origin: new URL(ownPrefix).origin });
  }
  const refused = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(ownPrefix)) {
      return route.continue();
    }
    refused.push(url);
    return route.abort();
  });
  await prepare(context);
  const page = await context.newPage();
  const errors = [];
  const pageErrors = [];
  page.on('pageerror', (error) => {
    errors.push(String(error));
    pageErrors.push(String(error));
  });
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  await page.goto(ownPrefix.endsWith('.html') ? ownPrefix + hash : `${ownPrefix}index.html${hash}`);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, context, refused, errors, pageErrors };
}

// Sets the hash of the page already open and waits for the page to read it: for the
// element `watched` (the description unless told) to be written again.
export async function followHash(page, hash, watched = 'description') {
  await page.evaluate(([next, id]) => {
    document.getElementById(id).textContent = 'waiting';
    location.hash = next;
  }, [hash, watched]);
  await page.waitForFunction((id) => document.getElementById(id).textContent !== 'waiting',
    watched);
}

// Copies the link of the frame on screen ("Copier le lien") and resolves to the URL
// copied, once the notice tells of the copy.
export async function copiedLink(page) {
  await page.$eval('#notice', (notice) => { notice.textContent = ''; });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  return page.evaluate(() => navigator.clipboard.readText());
}

// A canvas's pixels as RGBA bytes: the picture's, or the strip chart's with 'chart'.
export async function canvasPixels(page, id = 'Image1') {
  const bytes = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, id);
  return Buffer.from(bytes, 'base64');
}

// A canvas's digest as the golden frame table writes it, made in the page by
// frameDigest's own source (it uses nothing outside itself): copying the pixels
// out, as canvasPixels does, costs some fifty times more.
export function canvasDigest(page, id = 'Image1') {
  return page.evaluate(`(${frameDigest})((() => {
    const canvas = document.getElementById(${JSON.stringify(id)});
    return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  })())`);
}
