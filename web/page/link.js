// A frame written as a link's hash, and read back from one. Every value is
// checked against the core's rules (the JSON of ombrix_rules: ranges by key, the
// modes in order); whatever fails is reported and left at its starting value.

import { LANGUAGES } from './texts.js';

// The settings a link carries, by their key in the link (and in the rules'
// ranges) and their field in a frame request.
const FIELDS = [['lenslets', 'lenslets'], ['noise', 'noise'], ['amplitude', 'amplitude'],
  ['d-over-r0', 'dOverR0'], ['wind', 'wind'], ['delay', 'delay'], ['frame', 'frame']];
// Those that apply only where the noise source is the detector.
const DETECTOR = [['photons', 'photons'], ['read-noise', 'readNoise'], ['spot', 'spotWidth']];
const PERIOD = 'period';
// The noise source: one of the rules' noiseSources, the first by default; the
// detector's is "photons".
const SOURCE = 'source';
const DETECTOR_SOURCE = 'photons';
// The colours: one of the rules' palettes, the first by default.
const PALETTE = 'palette';
const KNOWN = new Set(['wavefront', 'seed', 'displacements', 'lang', 'exaggeration', 'loop',
  'gain', SOURCE, PERIOD, PALETTE, ...FIELDS.map(([key]) => key),
  ...DETECTOR.map(([key]) => key)]);

// The mode's rule ({name, label, explanation, amplitude, turbulence, wavefront,
// period, exaggeration}), or undefined.
export function modeRule(rules, name) {
  return rules.modes.find((mode) => mode.name === name);
}

// The controls' starting values; the first mode is the one a frame has by default,
// and the exaggeration that mode's own. The loop starts open.
export function initialSettings(rules) {
  const mode = rules.modes[0];
  const settings = { mode: mode.name, exaggeration: mode.exaggeration, loop: false,
    gain: rules.ranges.gain.initial, source: rules.noiseSources[0],
    period: rules.ranges[PERIOD].initial, palette: rules.palettes[0].name };
  for (const [key, field] of [...FIELDS, ...DETECTOR]) {
    settings[field] = rules.ranges[key].initial;
  }
  return settings;
}

// Whether the detector, not the uniform pick, makes a frame's noise: with the
// photons source, in a mode with a wavefront. Then the noise and given
// displacements do not apply, and the detector's settings do.
export function detectorReads(settings, rules) {
  return settings.source === DETECTOR_SOURCE && Boolean(modeRule(rules, settings.mode)?.wavefront);
}

// A photon count is on the rules' ladder as well as within its range.
function ladderCount(text, rules) {
  const value = wholeNumber(text, rules.ranges.photons);
  return rules.photonLadder.includes(value) ? value : null;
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

// Where each setting's key applies, as the exporter's options do: given the
// link's mode rule, whether the detector makes the noise and whether the loop is
// closed. Elsewhere the key is ignored, and named in the notice, where the
// exporter refuses the option (a tilt has no D/r0, the gain needs the loop).
const APPLIES = {
  noise: ({ detector }) => !detector,
  amplitude: ({ rule }) => rule.amplitude,
  'd-over-r0': ({ rule }) => rule.turbulence,
  wind: ({ rule }) => rule.turbulence,
  [PERIOD]: ({ rule }) => rule.period,
  [SOURCE]: ({ rule }) => rule.wavefront,
  exaggeration: ({ rule }) => rule.wavefront,
  loop: ({ rule }) => rule.wavefront,
  gain: ({ rule, loop }) => rule.wavefront && loop,
  delay: ({ rule, loop }) => rule.wavefront && loop,
  displacements: ({ detector }) => !detector,
  ...Object.fromEntries(DETECTOR.map(([key]) => [key, ({ detector }) => detector])),
};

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
  settings.mode = take('wavefront', (t) => modeRule(rules, t)?.name ?? null) ?? settings.mode;
  const where = { rule: modeRule(rules, settings.mode), detector: false, loop: false };
  // A key that does not apply where the link puts it is ignored like a malformed one.
  const takeWhere = (key, parse) => take(key, (t) => (!APPLIES[key] || APPLIES[key](where)
    ? parse(t) : null));
  settings.source = takeWhere(SOURCE, (t) => (rules.noiseSources.includes(t) ? t : null))
    ?? settings.source;
  where.detector = detectorReads(settings, rules);
  settings.loop = takeWhere('loop', (t) => LOOP[t] ?? null) ?? settings.loop;
  where.loop = settings.loop;
  for (const [key, field] of FIELDS) {
    settings[field] = takeWhere(key, (t) => wholeNumber(t, rules.ranges[key])) ?? settings[field];
  }
  for (const [key, field] of DETECTOR) {
    const parse = key === 'photons' ? (t) => ladderCount(t, rules)
      : (t) => wholeNumber(t, rules.ranges[key]);
    settings[field] = takeWhere(key, parse) ?? settings[field];
  }
  settings.period = takeWhere(PERIOD, (t) => wholeNumber(t, rules.ranges[PERIOD]))
    ?? settings.period;
  settings.exaggeration = takeWhere('exaggeration',
    (t) => wholeNumber(t, rules.ranges.exaggeration)) ?? where.rule.exaggeration;
  settings.gain = takeWhere('gain', (t) => gainOf(t, rules)) ?? settings.gain;
  settings.palette = take(PALETTE, (t) => (rules.palettes.some((p) => p.name === t) ? t : null))
    ?? settings.palette;
  const seed = take('seed', (t) => wholeNumber(t, rules.ranges.seed));
  const displacements = takeWhere('displacements',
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
// neither in a mode without a wavefront; the detector's instead of the noise and
// the displacements where it makes the noise; the palette only off the first.
export function linkFor(request, lang, rules) {
  const rule = modeRule(rules, request.mode);
  const initial = initialSettings(rules);
  const detector = detectorReads(request, rules);
  const given = detector ? null : request.displacements;
  const parts = [`lenslets=${request.lenslets}`];
  if (!detector) {
    parts.push(`noise=${request.noise}`);
  }
  if (given) {
    parts.push(`displacements=${given.join(',')}`);
  }
  // The turbulence screen takes its seed even under given displacements.
  if (!given || rule.turbulence) {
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
  if (detector) {
    parts.push(`${SOURCE}=${DETECTOR_SOURCE}`, ...DETECTOR.map(([key, field]) => `${key}=${request[field]}`));
  }
  if (rule.period) {
    parts.push(`${PERIOD}=${request.period}`);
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
  if (request.palette !== initial.palette) {
    parts.push(`${PALETTE}=${request.palette}`);
  }
  if (lang !== LANGUAGES[0]) {
    parts.push(`lang=${lang}`);
  }
  return `#${parts.join('&')}`;
}
