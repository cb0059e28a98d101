// A frame written as a link's hash, and read back from one. Every value is
// checked against the core's rules (the JSON of ombrix_rules: ranges by key, the
// modes in order); whatever fails is reported and left at its starting value.

import { LANGUAGES } from './texts.js';

// The settings a link carries, by their key in the link (and in the rules'
// ranges) and their field in a frame request.
const FIELDS = [['lenslets', 'lenslets'], ['noise', 'noise'], ['amplitude', 'amplitude'],
  ['d-over-r0', 'dOverR0'], ['wind', 'wind'], ['delay', 'delay'], ['frame', 'frame']];
const KNOWN = new Set(['wavefront', 'seed', 'displacements', 'lang', 'exaggeration', 'loop',
  'gain', ...FIELDS.map(([key]) => key)]);

// The mode's rule ({name, label, explanation, amplitude, turbulence, wavefront,
// exaggeration}), or undefined.
export function modeRule(rules, name) {
  return rules.modes.find((mode) => mode.name === name);
}

// The controls' starting values; the first mode is the one a frame has by default,
// and the exaggeration that mode's own. The loop starts open.
export function initialSettings(rules) {
  const mode = rules.modes[0];
  const settings = { mode: mode.name, exaggeration: mode.exaggeration, loop: false,
    gain: rules.ranges.gain.initial };
  for (const [key, field] of FIELDS) {
    settings[field] = rules.ranges[key].initial;
  }
  return settings;
}

// The gain in hundredths as a link writes it: "0.50", never a binary fraction's
// digits.
export function gainText(hundredths) {
  return `${Math.trunc(hundredths / 100)}.${String(hundredths % 100).padStart(2, '0')}`;
}

// A decimal with exactly two places, within the range and on the gain's step.
function gainOf(text, rules) {
  const match = /^(\d{1,3})\.(\d\d)$/.exec(text);
  if (!match) {
    return null;
  }
  const value = Number(match[1]) * 100 + Number(match[2]);
  const { low, high } = rules.ranges.gain;
  return value >= low && value <= high && value % rules.gainStep === 0 ? value : null;
}

const LOOP = { 0: false, 1: true };

function wholeNumber(text, { low, high }) {
  if (!/^-?\d{1,10}$/.test(text)) {
    return null;
  }
  const value = Number(text);
  return value >= low && value <= high ? value : null;
}

// One value per lenslet: a list of any other length is refused whole.
function displacementList(text, count, range) {
  const items = text.split(',');
  if (items.length !== count) {
    return null;
  }
  const values = items.map((item) => wholeNumber(item, range));
  return values.includes(null) ? null : values;
}

// Splits the hash into keys and raw values; a key given twice counts as malformed.
function entries(hash) {
  const found = new Map();
  const repeated = new Set();
  for (const [key, value] of new URLSearchParams(hash.replace(/^#/, ''))) {
    if (found.has(key)) {
      repeated.add(key);
    }
    found.set(key, value);
  }
  return { found, repeated };
}

// Ignored keys as the notice shows them: the first few, each cut short, with
// every character that is unprintable or turns the text's direction (U+202E)
// written as its escape, so that a link can neither break the notice's line nor
// reorder what it says; a backslash is doubled to keep the escapes unambiguous.
const SHOWN_KEYS = 5;
const KEY_LENGTH = 24;
const HIDDEN = /^[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cs}\p{Cn}]$/u;

function shownCharacter(character) {
  if (character === '\\') {
    return '\\\\';
  }
  if (!HIDDEN.test(character)) {
    return character;
  }
  const code = character.codePointAt(0);
  return code > 0xffff ? `\\u{${code.toString(16)}}` : `\\u${code.toString(16).padStart(4, '0')}`;
}

export function shownKey(key) {
  let shown = '';
  for (const character of key) {
    const next = shownCharacter(character);
    if (shown.length + next.length > KEY_LENGTH) {
      return `${shown}…`;
    }
    shown += next;
  }
  return shown;
}

export function shownKeys(keys) {
  const shown = keys.slice(0, SHOWN_KEYS).map(shownKey);
  return keys.length > SHOWN_KEYS ? [...shown, '…'] : shown;
}

// Returns {settings, seed (or null), displacements (or null), lang (or null),
// hasFrame, ignored: the keys whose values were not used}.
export function parseLink(hash, rules) {
  const { found, repeated } = entries(hash);
  const ignored = [];
  const take = (key, parse) => {
    if (!found.has(key)) {
      return null;
    }
    const value = repeated.has(key) ? null : parse(found.get(key));
    if (value === null) {
      ignored.push(key);
    }
    return value;
  };
  const settings = initialSettings(rules);
  for (const [key, field] of FIELDS) {
    settings[field] = take(key, (t) => wholeNumber(t, rules.ranges[key])) ?? settings[field];
  }
  settings.mode = take('wavefront', (t) => modeRule(rules, t)?.name ?? null) ?? settings.mode;
  settings.exaggeration = take('exaggeration', (t) => wholeNumber(t, rules.ranges.exaggeration))
    ?? modeRule(rules, settings.mode).exaggeration;
  settings.loop = take('loop', (t) => LOOP[t] ?? null) ?? settings.loop;
  settings.gain = take('gain', (t) => gainOf(t, rules)) ?? settings.gain;
  const seed = take('seed', (t) => wholeNumber(t, rules.ranges.seed));
  const displacements = take('displacements',
    (t) => displacementList(t, settings.lenslets, rules.ranges.displacements));
  const lang = take('lang', linkLanguageOf);
  for (const key of found.keys()) {
    if (!KNOWN.has(key)) {
      ignored.push(key);
    }
  }
  const hasFrame = [...found.keys()].some((key) => KNOWN.has(key) && key !== 'lang');
  return { settings, seed, displacements, lang, hasFrame, ignored };
}

function linkLanguageOf(text) {
  return LANGUAGES.includes(text) ? text : null;
}

// The language a link asks for, or null: all a page without its core reads.
export function linkLanguage(hash) {
  const { found, repeated } = entries(hash);
  return found.has('lang') && !repeated.has('lang') ? linkLanguageOf(found.get('lang')) : null;
}

// The hash of a frame request: only what the frame depends on. The loop's keys
// go only with the loop closed, the exaggeration only off the mode's own, and
// neither in a mode without a wavefront.
export function linkFor(request, lang, rules) {
  const rule = modeRule(rules, request.mode);
  const initial = initialSettings(rules);
  const parts = [`lenslets=${request.lenslets}`, `noise=${request.noise}`];
  if (request.displacements) {
    parts.push(`displacements=${request.displacements.join(',')}`);
  }
  // The turbulence screen takes its seed even under given displacements.
  if (!request.displacements || rule.turbulence) {
    parts.push(`seed=${request.seed}`);
  }
  if (request.mode !== initial.mode) {
    parts.push(`wavefront=${request.mode}`);
  }
  if (rule.amplitude) {
    parts.push(`amplitude=${request.amplitude}`);
  }
  if (rule.turbulence) {
    parts.push(`d-over-r0=${request.dOverR0}`, `wind=${request.wind}`);
  }
  if (rule.wavefront && request.loop) {
    parts.push('loop=1', `gain=${gainText(request.gain)}`, `delay=${request.delay}`);
  }
  if (rule.wavefront && request.exaggeration !== rule.exaggeration) {
    parts.push(`exaggeration=${request.exaggeration}`);
  }
  if (request.frame !== initial.frame) {
    parts.push(`frame=${request.frame}`);
  }
  if (lang !== LANGUAGES[0]) {
    parts.push(`lang=${lang}`);
  }
  return `#${parts.join('&')}`;
}
