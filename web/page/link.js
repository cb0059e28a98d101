// A frame written as a link's hash, and read back from one. Every value is
// checked against its range; whatever fails is reported and left at its default.

import { MODES } from './core.js';

export const LIMITS = {
  lenslets: [3, 64],
  noise: [0, 150],
  seed: [0, 4294967295],
  amplitude: [-60, 60],
  'd-over-r0': [1, 30],
  wind: [0, 40],
  frame: [0, 100000],
};
const MAX_DISPLACEMENT = 240;
const LANGUAGES = ['fr', 'en'];

export const DEFAULTS = {
  lenslets: 3, noise: 70, mode: 'random', amplitude: 10, dOverR0: 8, wind: 4, frame: 0,
};

const FIELDS = { amplitude: 'amplitude', 'd-over-r0': 'dOverR0', wind: 'wind', frame: 'frame' };

function wholeNumber(text, [low, high]) {
  if (!/^-?\d{1,10}$/.test(text)) {
    return null;
  }
  const value = Number(text);
  return value >= low && value <= high ? value : null;
}

function displacementList(text, count) {
  if (!/^-?\d{1,3}(,-?\d{1,3}){0,63}$/.test(text)) {
    return null;
  }
  const values = text.split(',').map(Number);
  const inRange = values.every((v) => Math.abs(v) <= MAX_DISPLACEMENT);
  return inRange && values.length === count ? values : null;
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

// Returns {settings, seed (or null), displacements (or null), lang (or null),
// hasFrame, ignored: the keys whose values were not used}.
export function parseLink(hash) {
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
  const settings = { ...DEFAULTS };
  settings.lenslets = take('lenslets', (t) => wholeNumber(t, LIMITS.lenslets)) ?? DEFAULTS.lenslets;
  settings.noise = take('noise', (t) => wholeNumber(t, LIMITS.noise)) ?? DEFAULTS.noise;
  settings.mode = take('wavefront', (t) => (MODES.includes(t) ? t : null)) ?? DEFAULTS.mode;
  for (const [key, field] of Object.entries(FIELDS)) {
    settings[field] = take(key, (t) => wholeNumber(t, LIMITS[key])) ?? DEFAULTS[field];
  }
  const seed = take('seed', (t) => wholeNumber(t, LIMITS.seed));
  const displacements = take('displacements', (t) => displacementList(t, settings.lenslets));
  const lang = take('lang', (t) => (LANGUAGES.includes(t) ? t : null));
  const known = new Set(['lenslets', 'noise', 'wavefront', 'seed', 'displacements', 'lang',
    ...Object.keys(FIELDS)]);
  for (const key of found.keys()) {
    if (!known.has(key)) {
      ignored.push(key);
    }
  }
  const hasFrame = [...found.keys()].some((key) => known.has(key) && key !== 'lang');
  return { settings, seed, displacements, lang, hasFrame, ignored };
}

export function usesAmplitude(mode) {
  return ['tilt', 'defocus', 'coma', 'spherical'].includes(mode);
}

// The hash of a frame request: only what the frame depends on.
export function linkFor(request, lang) {
  const parts = [`lenslets=${request.lenslets}`, `noise=${request.noise}`];
  const turbulent = request.mode === 'turbulence';
  if (request.displacements) {
    parts.push(`displacements=${request.displacements.join(',')}`);
  }
  if (!request.displacements || turbulent) {
    parts.push(`seed=${request.seed}`);
  }
  if (request.mode !== 'random') {
    parts.push(`wavefront=${request.mode}`);
  }
  if (usesAmplitude(request.mode)) {
    parts.push(`amplitude=${request.amplitude}`);
  }
  if (turbulent) {
    parts.push(`d-over-r0=${request.dOverR0}`, `wind=${request.wind}`);
  }
  if (request.frame !== 0) {
    parts.push(`frame=${request.frame}`);
  }
  if (lang !== 'fr') {
    parts.push(`lang=${lang}`);
  }
  return `#${parts.join('&')}`;
}
