// Every text of the page's own: one catalog per language (texts-xx.js), each with
// the same keys, French first and the page's default. The core's texts (the modes'
// labels and explanations, the palettes', the colour key's, the frame's sentence)
// come from the core in the same languages (core.js).

import { en } from './texts-en.js';
import { es } from './texts-es.js';
import { fr } from './texts-fr.js';

export const TEXTS = { fr, en, es };
export const LANGUAGES = Object.keys(TEXTS);
