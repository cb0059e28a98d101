// The page's "Activités" section: collapsed at first, in the page's language, and
// each activity's button sets the page exactly as opening its link does.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { canvasPixels, openPage, sharedBrowserAndSite } from './browser.mjs';
import { ACTIVITIES, ACTIVITY_WORDS } from '../page/activities.js';

const web = sharedBrowserAndSite();

// Every control's value, check and enabled state, and the frame's description; not
// the plotted lenslet, a view the reader picks and keeps from one link to the next.
const pageState = (page) => page.evaluate(() => ({
  controls: [...document.querySelectorAll('main input, main select')]
    .filter((c) => c.id !== 'plot-lenslet')
    .map((c) => [c.id, c.value, c.checked, c.disabled]),
  description: document.getElementById('description').textContent,
}));

test('each activity\'s button gives the state and picture its link gives', async (t) => {
  const pressed = await openPage(web.browser, web.site.url);
  const section = pressed.page.locator('#activities');
  assert.equal(await section.evaluate((details) => details.open), false, 'collapsed at first');
  await section.locator('summary').first().click();
  for (const item of ACTIVITIES) {
    await t.test(item.id, async () => {
      const activity = section.locator(`[data-activity="${item.id}"]`);
      assert.equal(await activity.locator('a').getAttribute('href'), item.link);
      await activity.locator('button.apply').click();
      const opened = await openPage(web.browser, web.site.url, { hash: item.link });
      assert.equal(await opened.page.textContent('#notice'), '', 'no key of the link ignored');
      assert.deepEqual(await pageState(pressed.page), await pageState(opened.page));
      assert.ok((await canvasPixels(pressed.page)).equals(await canvasPixels(opened.page)),
        'the same picture');
      await opened.context.close();
    });
  }
  assert.deepEqual([pressed.errors, pressed.refused], [[], []]);
  await pressed.context.close();
});

test('the section speaks the page\'s language and keeps an opened answer', async () => {
  const { page, context } = await openPage(web.browser, web.site.url, { hash: '#seed=3' });
  const titles = () => page.$$eval('#activities h3', (h) => h.map((e) => e.textContent));
  assert.equal(await page.textContent('#activities > summary'), ACTIVITY_WORDS.fr.section);
  assert.deepEqual(await titles(), ACTIVITIES.map((item, i) => `${i + 1}. ${item.fr.title}`));
  await page.click('#activities > summary');
  const answer = page.locator('[data-activity="modes"] details.answer');
  assert.equal(await answer.evaluate((details) => details.open), false, 'the answer hidden');
  await answer.locator('summary').click();
  assert.equal(await answer.locator('p').textContent(), ACTIVITIES[3].fr.answer);
  await page.locator('[data-activity="modes"] button.apply').click();
  assert.equal(await answer.evaluate((details) => details.open), true, 'still open');
  await page.evaluate(() => { location.hash = '#seed=3&lang=en'; });
  await page.waitForFunction((section) => document.querySelector('#activities > summary')
    .textContent === section, ACTIVITY_WORDS.en.section);
  assert.deepEqual(await titles(), ACTIVITIES.map((item, i) => `${i + 1}. ${item.en.title}`));
  await context.close();
});
