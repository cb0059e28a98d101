// The web edition's benchmark (not a test): measured side by side in one run,
//  - frame time of the wasm core (run by node) against the same code compiled
//    natively (web_frame_timing): a fresh random frame, as "Lancer Image" asks for
//    it (ombrix_next), N = 3 and 64, P = 150, medians of interleaved rounds;
//  - the one-file page's weight, gzipped;
//  - navigation to the first frame drawn from a link in headless Chromium, median
//    of 20 loads, each in a fresh browser context, from the site and the one file,
//    against a page that only puts one picture into a canvas: the three loaded in
//    turn, so that a busy spell of the machine weighs on all three alike. Twice:
//    to the putImageData, and to the paint after it, when the frame is on screen;
//  - the same for frame 100000 of a turbulence link, open and with the loop closed
//    (which runs the loop's 100000 frames before drawing), median of 5 loads;
//  - while the worker computes such a far frame, the page's longest pause between
//    two animation frames against the time the far frame takes; and a newer far
//    frame asked for half-way through an older one, against the same frame asked
//    for on an idle page (the older one stopped, it should take as long).
//
// Usage, after scripts/build-web:
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target web_frame_timing
//   node web/bench/web_bench.mjs          (everything)
//   node web/bench/web_bench.mjs far      (the far frames in the worker alone)
//   node web/bench/web_bench.mjs first    (the first frame from a link alone)
// (OMBRIX_FRAME_TIMING and OMBRIX_WEB_BUILD override the paths.)

import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch, oneFileUrl, serveSite, webBuild } from '../tests/browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const timing = process.env.OMBRIX_FRAME_TIMING ?? join(root, 'build-bench/web/web_frame_timing');
const ROUNDS = 11;
const ROUND_MS = 300;
const SEED = 20240229;
const NOISE = 150;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The module imports nothing: every seed is passed in.
async function wasmCore() {
  const { instance } = await WebAssembly.instantiate(readFileSync(join(webBuild, 'ombrix.wasm')), {});
  instance.exports._initialize();
  return instance.exports;
}

// Mean nanoseconds per frame over one round, like web_frame_timing's loop.
function wasmRound(core, lenslets) {
  const start = process.hrtime.bigint();
  const budget = BigInt(ROUND_MS) * 1000000n;
  let frames = 0;
  let now;
  do {
    core.ombrix_next(lenslets, NOISE, SEED);
    ++frames;
    now = process.hrtime.bigint();
  } while (now - start < budget);
  return Number(now - start) / frames;
}

function nativeRound(lenslets) {
  const out = execFileSync(timing, [lenslets, NOISE, SEED, ROUND_MS].map(String), { encoding: 'utf8' });
  return Number(out.split(' ')[0]);
}

async function frameTimes() {
  const core = await wasmCore();
  const rows = [];
  for (const lenslets of [3, 64]) {
    wasmRound(core, lenslets);  // warm-up: the engine's optimising tier
    const wasm = [];
    const native = [];
    for (let round = 0; round < ROUNDS; ++round) {
      native.push(nativeRound(lenslets));
      wasm.push(wasmRound(core, lenslets));
    }
    rows.push({ lenslets, wasm: median(wasm) / 1000, native: median(native) / 1000 });
  }
  return rows;
}

// Milliseconds from navigation start to the first putImageData, and to the end
// of the first paint after it (the next animation frame's callback, then a task:
// the frame on screen), for each of `urls` in turn, `loads` times; the median of
// each, as [[drawn, shown], ...].
async function loadToFirstFrame(browser, urls, loads = 20) {
  const times = urls.map(() => ({ drawn: [], shown: [] }));
  for (let i = 0; i < loads * urls.length; ++i) {
    const url = urls[i % urls.length];
    const context = await browser.newContext();
    await context.addInitScript(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function first(...args) {
        if (window.firstFrameAt === undefined) {
          window.firstFrameAt = performance.now();
          requestAnimationFrame(() => setTimeout(() => {
            window.firstFrameShownAt = performance.now();
          }));
        }
        return put.apply(this, args);
      };
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.firstFrameShownAt !== undefined);
    const { drawn, shown } = await page.evaluate(() => ({ drawn: window.firstFrameAt,
      shown: window.firstFrameShownAt }));
    times[i % urls.length].drawn.push(drawn);
    times[i % urls.length].shown.push(shown);
    await context.close();
  }
  return times.map(({ drawn, shown }) => [median(drawn), median(shown)]);
}

// A far frame of a closed loop, by link, seed S and frame K.
const farLink = (seed, frame) => `#lenslets=64&noise=70&seed=${seed}&wavefront=turbulence&wind=40` +
  `&loop=1&frame=${frame}`;
const farShown = (page, frame) => page.waitForFunction((number) => document
  .getElementById('status').textContent === '' && document.getElementById('chart-last')
  .textContent.replace(/\D/g, '') === String(number), frame, { timeout: 600000, polling: 20 });

// Milliseconds from asking for frame K to its being on screen, and the page's
// longest pause between two animation frames meanwhile.
async function farFrame(browser, site) {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.pauses = [];
    let last = performance.now();
    const frame = (now) => {
      window.pauses.push(now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const page = await context.newPage();
  await page.goto(`${site.url}index.html#seed=1`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(() => {
    window.pauses = [];
  });
  const start = Date.now();
  await page.evaluate((hash) => {
    location.hash = hash;
  }, farLink(1, 100000));
  await farShown(page, 100000);
  const took = Date.now() - start;
  const longest = await page.evaluate(() => Math.max(...window.pauses));
  await context.close();
  return { took, longest };
}

// Milliseconds from asking for frame 60000 (seed 2) to its being on screen: on a
// page computing frame 100000 (seed 1), half-way, and on a page that computes
// nothing.
async function newerFarFrame(browser, site) {
  const times = [];
  for (const older of [true, false]) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${site.url}index.html${older ? farLink(1, 100000) : '#seed=1'}`);
    await page.waitForSelector('body[data-ready="true"]');
    if (older) {
      await page.waitForFunction(() => /image [5-9]\d/.test(document.getElementById('status')
        .textContent), null, { timeout: 600000, polling: 20 });
    }
    const start = Date.now();
    await page.evaluate((hash) => {
      location.hash = hash;
    }, farLink(2, 60000));
    await farShown(page, 60000);
    times.push(Date.now() - start);
    await context.close();
  }
  return times;
}

if (process.argv[2] === 'far') {
  const browser = await launch();
  const site = await serveSite();
  const { took, longest } = await farFrame(browser, site);
  const [during, alone] = await newerFarFrame(browser, site);
  await browser.close();
  await site.close();
  console.log(`frame 100000 of a closed loop (64 lenslets, wind 40) in the worker: ${took} ms; ` +
    `the page's longest pause meanwhile ${longest.toFixed(1)} ms (${(longest / took).toFixed(3)} ` +
    'of it)');
  console.log(`frame 60000 asked half-way through frame 100000: ${during} ms, on an idle page ` +
    `${alone} ms (${(during / alone).toFixed(2)} x)`);
  process.exit(0);
}

const hash = '#lenslets=12&noise=120&seed=2024&wavefront=defocus&amplitude=25';
// The floor under both: a page that only puts one picture into a canvas.
const floorPage = join(webBuild, 'bench-floor.html');
writeFileSync(floorPage, '<!doctype html><canvas id=c width=480 height=480></canvas><script>' +
  'c.getContext("2d").putImageData(new ImageData(480, 480), 0, 0)</script>');
const firstFrames = async (browser, site) => loadToFirstFrame(browser,
  [`${site.url}index.html${hash}`, oneFileUrl() + hash, pathToFileURL(floorPage).href]);
const firstFrameLines = ([fromSite, fromFile, floor]) => {
  for (const [index, what] of ['drawn (putImageData)', 'on screen (the paint after it)'].entries()) {
    const [site, file, bare] = [fromSite[index], fromFile[index], floor[index]];
    console.log(`  ${what}: site ${site.toFixed(1)} ms, one file ${file.toFixed(1)} ms; ` +
      `a page with one putImageData alone ${bare.toFixed(1)} ms`);
    console.log(`    site / bare page ${(site / bare).toFixed(2)} (goal 2.5), one file / bare page ` +
      `${(file / bare).toFixed(2)} (goal 2)`);
  }
};

if (process.argv[2] === 'first') {
  const browser = await launch();
  const site = await serveSite();
  const times = await firstFrames(browser, site);
  await browser.close();
  await site.close();
  console.log('navigation to the first frame from a link, median of 20 loads:');
  firstFrameLines(times);
  process.exit(0);
}

const frames = await frameTimes();
const weight = gzipSync(readFileSync(join(webBuild, 'ombrix.html')), { level: 9 }).length;
const wasmWeight = readFileSync(join(webBuild, 'ombrix.wasm')).length;
const browser = await launch();
const site = await serveSite();
const first = await firstFrames(browser, site);
const far = '#lenslets=12&noise=70&seed=2024&frame=100000&wind=40&wavefront=turbulence';
const [farOpen, farClosed] = await loadToFirstFrame(browser,
  [`${site.url}index.html${far}`, `${site.url}index.html${far}&loop=1`], 5);
await browser.close();
await site.close();

console.log('| N  | wasm (µs) | native (µs) | wasm / native |');
console.log('|----|----------:|------------:|--------------:|');
for (const row of frames) {
  console.log(`| ${String(row.lenslets).padEnd(2)} | ${row.wasm.toFixed(1)} | ${row.native.toFixed(1)} | ${(row.wasm / row.native).toFixed(2)} |`);
}
console.log(`\none-file page: ${(weight / 1024).toFixed(1)} KB gzipped (goal 64 KB); wasm ${(wasmWeight / 1024).toFixed(1)} KB`);
console.log('navigation to the first frame from a link, median of 20 loads:');
firstFrameLines(first);
console.log(`frame 100000 of turbulence at wind 40 from a link, drawn: open loop ${farOpen[0].toFixed(1)} ms, ` +
  `closed loop ${farClosed[0].toFixed(1)} ms`);
