// Writes docs/activities.md from the page's activities (web/page/activities.js),
// every language one after the other, so that the desktop and the exporter have
// the same text as the page.
//
// Usage: node web/tools/activities-doc.mjs [OUTPUT.md]   (default docs/activities.md)

import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ACTIVITIES, ACTIVITY_LANGUAGES, ACTIVITY_WORDS } from '../page/activities.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const DOC_PATH = join(root, 'docs/activities.md');

const LANGUAGE_NAMES = { fr: 'Français', en: 'English', es: 'Español' };

// Markdown would read a "<" in the text as the start of markup.
const plain = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;');

function activity(lang, item, number) {
  const words = ACTIVITY_WORDS[lang];
  const text = item[lang];
  return [
    `### ${number}. ${plain(text.title)}`,
    '',
    `**${words.goal}.** ${plain(text.goal)}`,
    '',
    `**${words.link}.** \`ombrix.html${item.link}\``,
    '',
    `**${words.command}.**`,
    '',
    '```sh',
    item.command,
    '```',
    '',
    `**${words.steps}.** ${plain(text.steps)}`,
    '',
    `**${words.look}.** ${plain(text.look)}`,
    '',
    `**${words.question}.** ${plain(text.question)}`,
    '',
    `<details><summary>${words.answer}</summary>`,
    '',
    plain(text.answer),
    '',
    '</details>',
    '',
  ].join('\n');
}

export function activitiesMarkdown() {
  const title = ACTIVITY_LANGUAGES.map((lang) => ACTIVITY_WORDS[lang].title).join(' · ');
  const parts = [
    `# ${title}`,
    '',
    '<!-- Made by web/tools/activities-doc.mjs from web/page/activities.js: edit that file. -->',
    '',
    ACTIVITY_LANGUAGES.map((lang) => `[${LANGUAGE_NAMES[lang]}](#${lang})`).join(' · '),
    '',
  ];
  for (const lang of ACTIVITY_LANGUAGES) {
    const words = ACTIVITY_WORDS[lang];
    parts.push(`<a id="${lang}"></a>`, '', `## ${LANGUAGE_NAMES[lang]}`, '',
      `**${words.teacherTitle}.** ${words.teacher}`, '');
    ACTIVITIES.forEach((item, index) => parts.push(activity(lang, item, index + 1)));
  }
  return parts.join('\n');
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  writeFileSync(process.argv[2] ?? DOC_PATH, activitiesMarkdown());
}
