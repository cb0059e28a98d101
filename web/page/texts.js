// Every text the page shows or speaks: one catalog per language (texts-xx.js),
// each with the same keys, French first and the page's default. The modes' French
// labels and explanations come from the core; the other catalogs translate them.

import { en } from './texts-en.js';
import { es } from './texts-es.js';
import { fr } from './texts-fr.js';
import { whole } from './format.js';

export const TEXTS = { fr, en, es };
export const LANGUAGES = Object.keys(TEXTS);

// A frame's spot displacements as its description reads them: a few one by one,
// more as their range.
export function spotsText(lang, displacements) {
  const t = TEXTS[lang];
  if (displacements.length > 4) {
    return t.spotRange(Math.min(...displacements), Math.max(...displacements));
  }
  const items = displacements.map((d) => whole(lang, d));
  return t.spotList(`${items.slice(0, -1).join(', ')} ${t.and} ${items[items.length - 1]}`);
}
