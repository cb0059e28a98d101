// Remakes docs/web.png: the one-file page in Chromium with a defocus frame.
// Usage, after scripts/build-web: node web/tools/screenshot.mjs

import { join } from 'node:path';
import { launch, oneFileUrl } from '../tests/browser.mjs';

const output = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../../docs/web.png');
const browser = await launch();
const page = await browser.newPage({ viewport: { width: 860, height: 640 }, deviceScaleFactor: 1 });
await page.goto(`${oneFileUrl()}#lenslets=12&noise=40&seed=2024&wavefront=defocus&amplitude=25`);
await page.waitForSelector('body[data-ready="true"]');
await page.screenshot({ path: output, fullPage: true });
await browser.close();
console.log(`wrote ${output}`);
